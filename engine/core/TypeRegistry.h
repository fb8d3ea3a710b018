// Behaviour descriptions: each behaviour class registers once its name, operations and fields.
// UI buttons, delayed calls, logs and scenario scripts go through these; nothing else reflects.
#pragma once

#include <cassert>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class TypeDescription;

enum class FieldKind { Int, Float, Bool, String, Vec3, ObjectRef, ComponentRef, ObjectArray, ComponentArray };
bool IsReference(FieldKind kind);

/// Whether a scene must fill a reference field: wiring by name (SceneWiring.h) writes an error
/// line for a needed field it leaves empty. References are needed unless described Optional.
enum class FieldUse { Needed, Optional };

/// A field's value as scripts see it. References come out as the object or component they
/// point to (null when unset or freed); arrays as a list of those.
using FieldValue =
    std::variant<std::monostate, int, float, bool, std::string, glm::vec3, Object*, std::vector<Object*>>;

struct FieldDesc {
  std::string name;
  FieldKind kind;
  std::function<FieldValue(const Behaviour&)> get;
  /// Numbers, bools, texts and vectors only; a scene builder sets references, by hand or by wire.
  std::function<void(Behaviour&, const FieldValue&)> set;
  /// References only: points the field at OBJECT itself or at its component of the field's type
  /// (arrays: at OBJECT's children, or at their components, in order). False, with the field
  /// unchanged, when OBJECT (or one of those children) holds nothing of that type.
  std::function<bool(Behaviour&, GameObject&)> wire;
  /// References only: the type the field points at, as error lines name it.
  std::string targetName;
  FieldUse use = FieldUse::Needed;
};

struct StaticFieldDesc {
  std::string name;
  FieldKind kind;
  std::function<FieldValue()> get;
  std::function<void(const FieldValue&)> set;
  /// Back to the value the class-wide field has when the app starts.
  std::function<void()> reset;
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
  const std::vector<StaticFieldDesc>& StaticFields() const { return staticFields_; }

 private:
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  std::vector<std::unique_ptr<OperationDesc>> operations_;  // stable addresses: delayed calls keep them
  std::vector<FieldDesc> fields_;
  std::vector<StaticFieldDesc> staticFields_;
};

/// All behaviour classes described so far, by name. A class is described the first time it is
/// used (TypeOf<T>); a game describes all of its classes at start-up, before any of its code
/// runs, so that scripts reach class-wide fields of classes no scene has built yet and every
/// engine made later starts them from their defaults.
class TypeRegistry {
 public:
  static TypeRegistry& Global();
  const TypeDescription* Find(std::string_view name) const;
  void Add(const TypeDescription& type);
  /// Every described class-wide field back to its value at app start, as a new run of the app
  /// finds them; the Engine's constructor calls it. A class described later keeps what it holds.
  void ResetClassWideFields() const;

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
  if constexpr (std::is_same_v<M, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>)
    return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<M>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<M, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<M, glm::vec3>)
    return FieldKind::Vec3;
  else if constexpr (RefTraits<M>::value)
    return std::is_base_of_v<GameObject, typename RefTraits<M>::Target> ? FieldKind::ObjectRef
                                                                        : FieldKind::ComponentRef;
  else if constexpr (ArrayTraits<M>::value)
    return std::is_base_of_v<GameObject, typename ArrayTraits<M>::Target> ? FieldKind::ObjectArray
                                                                          : FieldKind::ComponentArray;
  else
    static_assert(sizeof(M) == 0, "field type cannot be described");
}

/// The readable name of T for error lines: a behaviour's TypeName, else its C++ name.
std::string Demangle(const char* mangled);
template <class U>
std::string TargetName() {
  if constexpr (requires { U::TypeName; })
    return std::string(U::TypeName);
  else
    return Demangle(typeid(U).name());
}

/// OBJECT's live components and live children, in order: what wiring picks from, reachable
/// where a behaviour's Describe does not see GameObject's definition.
std::vector<Component*> LiveComponentsOf(GameObject& object);
std::vector<GameObject*> LiveChildrenOf(GameObject& object);

/// OBJECT itself when U is the object type, else OBJECT's first live component of type U.
template <class U>
U* Pick(GameObject& object) {
  if constexpr (std::is_same_v<U, GameObject>) {
    return &object;
  } else {
    static_assert(!std::is_base_of_v<GameObject, U>, "object fields hold a GameObject, not a kind of one");
    for (Component* c : LiveComponentsOf(object))
      if (auto* u = dynamic_cast<U*>(c)) return u;
    return nullptr;
  }
}

template <class M>
bool Wire(M& m, GameObject& object) {
  if constexpr (RefTraits<M>::value) {
    auto* target = Pick<typename RefTraits<M>::Target>(object);
    if (!target) return false;
    m = target;
    return true;
  } else if constexpr (ArrayTraits<M>::value) {
    M out;
    for (GameObject* child : LiveChildrenOf(object)) {
      auto* target = Pick<typename ArrayTraits<M>::Target>(*child);
      if (!target) return false;
      out.emplace_back(target);
    }
    m = std::move(out);
    return true;
  } else {
    static_assert(sizeof(M) == 0, "only references are wired by name");
  }
}

template <class M>
std::string TargetNameOf() {
  if constexpr (RefTraits<M>::value)
    return TargetName<typename RefTraits<M>::Target>();
  else if constexpr (ArrayTraits<M>::value)
    return TargetName<typename ArrayTraits<M>::Target>();
  else
    return {};
}

template <class M>
FieldValue ToValue(const M& m) {
  if constexpr (std::is_same_v<M, bool>)
    return m;
  else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>)
    return static_cast<int>(m);
  else if constexpr (std::is_floating_point_v<M>)
    return static_cast<float>(m);
  else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, glm::vec3>)
    return m;
  else if constexpr (RefTraits<M>::value)
    return static_cast<Object*>(m.Get());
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
    if (auto* f = std::get_if<float>(&v))
      m = static_cast<M>(*f);
    else if (auto* i = std::get_if<int>(&v))
      m = static_cast<M>(*i);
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
  /// USE says whether a scene must fill a reference field; numbers and texts are always Needed.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member, FieldUse use = FieldUse::Needed) {
    static_assert(std::is_base_of_v<C, T>);
    constexpr FieldKind kind = detail::KindOf<M>();
    assert((use == FieldUse::Needed || IsReference(kind)) && "only a reference may be optional");
    FieldDesc d{std::move(name),
                kind,
                [member](const Behaviour& b) { return detail::ToValue(static_cast<const T&>(b).*member); },
                [member](Behaviour& b, const FieldValue& v) { detail::FromValue(static_cast<T&>(b).*member, v); },
                nullptr,
                detail::TargetNameOf<M>(),
                use};
    if constexpr (detail::RefTraits<M>::value || detail::ArrayTraits<M>::value)
      d.wire = [member](Behaviour& b, GameObject& o) { return detail::Wire(static_cast<T&>(b).*member, o); };
    type_.fields_.push_back(std::move(d));
    return *this;
  }
  /// A class-wide number, bool or text that starts every run of the app at ATSTART.
  template <class M>
  requires(!detail::RefTraits<M>::value &&
           !detail::ArrayTraits<M>::value) TypeBuilder& StaticField(std::string name, M* variable, M atStart) {
    return AddStatic(std::move(name), variable, [variable, atStart] { *variable = atStart; });
  }
  /// A class-wide reference (a single object's `instance`): empty at the start of every run.
  template <class U>
  TypeBuilder& StaticField(std::string name, Ref<U>* variable) {
    return AddStatic(std::move(name), variable, [variable] { *variable = nullptr; });
  }

 private:
  template <class M>
  TypeBuilder& AddStatic(std::string name, M* variable, std::function<void()> reset) {
    type_.staticFields_.push_back(
        StaticFieldDesc{std::move(name), detail::KindOf<M>(), [variable] { return detail::ToValue(*variable); },
                        [variable](const FieldValue& v) { detail::FromValue(*variable, v); }, std::move(reset)});
    return *this;
  }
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
