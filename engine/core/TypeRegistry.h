// Behaviour descriptions: each behaviour class registers once its name, operations and fields.
// UI buttons, delayed calls, logs and scenario scripts go through these; nothing else reflects.
#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class TypeDescription;

enum class FieldKind { Int, Float, Bool, String, Vec3, ObjectRef, ComponentRef, ObjectArray, ComponentArray };

/// A field's value as scripts see it. References come out as the object or component they
/// point to (null when unset or freed); arrays as a list of those.
using FieldValue = std::variant<std::monostate, int, float, bool, std::string, glm::vec3, Object*, std::vector<Object*>>;

struct FieldDesc {
  std::string name;
  FieldKind kind;
  std::function<FieldValue(const Behaviour&)> get;
  /// Numbers, bools, texts and vectors only; references are the scene builder's business.
  std::function<void(Behaviour&, const FieldValue&)> set;
};

struct StaticFieldDesc {
  std::string name;
  FieldKind kind;
  std::function<FieldValue()> get;
  std::function<void(const FieldValue&)> set;
};

/// A public operation without arguments or with one int, as a button or delayed call runs it.
struct OperationDesc {
  std::string name;
  bool takesInt = false;
  std::function<void(Behaviour&, int)> invoke;
  const TypeDescription* type = nullptr;
};

class TypeDescription {
 public:
  explicit TypeDescription(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  const OperationDesc* FindOperation(std::string_view name) const;
  const FieldDesc* FindField(std::string_view name) const;
  const StaticFieldDesc* FindStaticField(std::string_view name) const;
  const std::vector<std::unique_ptr<OperationDesc>>& Operations() const { return operations_; }
  const std::vector<FieldDesc>& Fields() const { return fields_; }

 private:
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  std::vector<std::unique_ptr<OperationDesc>> operations_;  // stable addresses: delayed calls keep them
  std::vector<FieldDesc> fields_;
  std::vector<StaticFieldDesc> staticFields_;
};

/// All behaviour classes described so far, by name. A class is described the first time it is
/// used (TypeOf<T>), and a game can describe all of its classes up front so that scripts reach
/// class-wide fields of classes no scene has built yet.
class TypeRegistry {
 public:
  static TypeRegistry& Global();
  const TypeDescription* Find(std::string_view name) const;
  void Add(const TypeDescription& type);

 private:
  std::map<std::string, const TypeDescription*, std::less<>> types_;
};

/// Text to a value of KIND, for scripts: "true"/"false" for bools, decimal numbers, any text.
std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text);
std::string FormatFieldValue(const FieldValue& value);

namespace detail {

template <class M>
struct RefTraits : std::false_type {};
template <class U>
struct RefTraits<Ref<U>> : std::true_type {
  using Target = U;
};
template <class M>
struct ArrayTraits : std::false_type {};
template <class U>
struct ArrayTraits<std::vector<Ref<U>>> : std::true_type {
  using Target = U;
};

template <class M>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<M>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<M, glm::vec3>) return FieldKind::Vec3;
  else if constexpr (RefTraits<M>::value)
    return std::is_base_of_v<GameObject, typename RefTraits<M>::Target> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  else if constexpr (ArrayTraits<M>::value)
    return std::is_base_of_v<GameObject, typename ArrayTraits<M>::Target> ? FieldKind::ObjectArray
                                                                           : FieldKind::ComponentArray;
  else static_assert(sizeof(M) == 0, "field type cannot be described");
}

template <class M>
FieldValue ToValue(const M& m) {
  if constexpr (std::is_same_v<M, bool>) return m;
  else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) return static_cast<int>(m);
  else if constexpr (std::is_floating_point_v<M>) return static_cast<float>(m);
  else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, glm::vec3>) return m;
  else if constexpr (RefTraits<M>::value) return static_cast<Object*>(m.Get());
  else {
    std::vector<Object*> out;
    for (const auto& r : m) out.push_back(r.Get());
    return out;
  }
}

template <class M>
void FromValue(M& m, const FieldValue& v) {
  if constexpr (std::is_same_v<M, bool>) {
    if (auto* b = std::get_if<bool>(&v)) m = *b;
  } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
    if (auto* i = std::get_if<int>(&v)) m = static_cast<M>(*i);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (auto* f = std::get_if<float>(&v)) m = static_cast<M>(*f);
    else if (auto* i = std::get_if<int>(&v)) m = static_cast<M>(*i);
  } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, glm::vec3>) {
    if (auto* s = std::get_if<M>(&v)) m = *s;
  } else {
    assert(false && "references are set by scene builders, not by scripts");
  }
}

template <class T>
struct OperationIndex {
  static inline std::vector<std::pair<void (T::*)(), const OperationDesc*>> plain;
  static inline std::vector<std::pair<void (T::*)(int), const OperationDesc*>> withInt;
};

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDescription& type) : type_(type) {}

  TypeBuilder& Operation(std::string name, void (T::*op)()) {
    auto& d = AddOperation(std::move(name), false, [op](Behaviour& b, int) { (static_cast<T&>(b).*op)(); });
    detail::OperationIndex<T>::plain.emplace_back(op, &d);
    return *this;
  }
  TypeBuilder& Operation(std::string name, void (T::*op)(int)) {
    auto& d = AddOperation(std::move(name), true, [op](Behaviour& b, int arg) { (static_cast<T&>(b).*op)(arg); });
    detail::OperationIndex<T>::withInt.emplace_back(op, &d);
    return *this;
  }
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.fields_.push_back(FieldDesc{
        std::move(name), detail::KindOf<M>(),
        [member](const Behaviour& b) { return detail::ToValue(static_cast<const T&>(b).*member); },
        [member](Behaviour& b, const FieldValue& v) { detail::FromValue(static_cast<T&>(b).*member, v); }});
    return *this;
  }
  template <class M>
  TypeBuilder& StaticField(std::string name, M* variable) {
    type_.staticFields_.push_back(StaticFieldDesc{std::move(name), detail::KindOf<M>(),
                                                  [variable] { return detail::ToValue(*variable); },
                                                  [variable](const FieldValue& v) { detail::FromValue(*variable, v); }});
    return *this;
  }

 private:
  OperationDesc& AddOperation(std::string name, bool takesInt, std::function<void(Behaviour&, int)> fn) {
    auto d = std::make_unique<OperationDesc>(OperationDesc{std::move(name), takesInt, std::move(fn), &type_});
    type_.operations_.push_back(std::move(d));
    return *type_.operations_.back();
  }
  TypeDescription& type_;
};

/// The description of behaviour class T, built once from T::TypeName and T::Describe.
template <class T>
const TypeDescription& TypeOf() {
  static const TypeDescription* type = [] {
    auto* d = new TypeDescription(std::string(T::TypeName));  // lives for the program, like the class
    TypeBuilder<T> builder(*d);
    T::Describe(builder);
    TypeRegistry::Global().Add(*d);
    return d;
  }();
  return *type;
}

/// The registered description of operation OP of T; a missing registration is a programmer error.
template <class T>
const OperationDesc& OperationOf(void (T::*op)()) {
  TypeOf<T>();
  for (auto& [p, d] : detail::OperationIndex<T>::plain)
    if (p == op) return *d;
  assert(false && "operation is not registered in its class's Describe()");
  std::abort();
}
template <class T>
const OperationDesc& OperationOf(void (T::*op)(int)) {
  TypeOf<T>();
  for (auto& [p, d] : detail::OperationIndex<T>::withInt)
    if (p == op) return *d;
  assert(false && "operation is not registered in its class's Describe()");
  std::abort();
}

}  // namespace engine
