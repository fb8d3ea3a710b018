// Registry of behaviour descriptions and the text form of field values.
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/StdCompat.h"

namespace engine {

// Looks up behaviour descriptions by name and converts field values to and from text. Add files
// each description in the registry that Global returns, Find fetches it by class name, and the
// description's own Find methods then search its operations and fields, giving null for an unknown
// name. ParseFieldValue and FormatFieldValue work on values alone and do not touch the registry.
const OperationDesc* TypeDescription::FindOperation(std::string_view name) const {
  for (const auto& op : operations_)
    if (op->name == name) return op.get();
  return nullptr;
}

const FieldDesc* TypeDescription::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const StaticFieldDesc* TypeDescription::FindStaticField(std::string_view name) const {
  for (const auto& f : staticFields_)
    if (f.name == name) return &f;
  return nullptr;
}

bool IsReference(FieldKind kind) {
  return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef || kind == FieldKind::ObjectArray ||
         kind == FieldKind::ComponentArray;
}

namespace detail {

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A name it
// cannot decode comes back unchanged.
std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::vector<Component*> LiveComponentsOf(GameObject& object) {
  std::vector<Component*> out;
  for (const auto& c : object.Components())
    if (c->IsLive()) out.push_back(c.get());
  return out;
}

std::vector<GameObject*> LiveChildrenOf(GameObject& object) { return object.Children(); }

}  // namespace detail

TypeRegistry& TypeRegistry::Global() {
  // Built on the first call, so code that registers types during static initialisation finds it
  // ready whatever the order of the source files.
  static TypeRegistry registry;
  return registry;
}

const TypeDescription* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

void TypeRegistry::ResetClassWideFields() const {
  for (const auto& [name, type] : types_)
    for (const StaticFieldDesc& field : type->StaticFields()) field.reset();
}

void TypeRegistry::Add(const TypeDescription& type) {
  // The map keeps the address of the description, which must therefore outlive the registry's use
  // of it. With a duplicate name emplace leaves the first entry in place.
  auto [it, inserted] = types_.emplace(type.Name(), &type);
  assert(inserted && "two behaviour classes share one name");
  (void)it;
  (void)inserted;
}

namespace {

std::optional<float> ParseFloat(std::string_view text) {
  float v = 0;
  auto [end, ec] = FromChars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text: "1.5x" stops at the x and gives nothing, as does an
  // empty text.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text) {
  switch (kind) {
    case FieldKind::Bool:
      if (text == "true") return FieldValue{true};
      if (text == "false") return FieldValue{false};
      return std::nullopt;
    case FieldKind::Int: {
      int v = 0;
      // Reads decimal digits with an optional minus; a leading '+', a blank or a value outside
      // int's range gives nothing.
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
      return FieldValue{v};
    }
    case FieldKind::Float:
      if (auto f = ParseFloat(text)) return FieldValue{*f};
      return std::nullopt;
    case FieldKind::String: return FieldValue{std::string(text)};
    case FieldKind::Vec3: {
      // "x,y,z"
      glm::vec3 v;
      std::string_view rest = text;
      for (int i = 0; i < 3; ++i) {
        auto comma = rest.find(',');
        // The first two parts must be followed by a comma and the third must not. "1,2" fails at i
        // = 1, where no comma is left, and "1,2,3,4" fails at i = 2, where one still is.
        if ((i < 2) == (comma == std::string_view::npos)) return std::nullopt;
        // With no comma left, the count is npos and substr takes all of the rest. A blank after a
        // comma, as in "1, 2,3", is refused by ParseFloat.
        auto f = ParseFloat(rest.substr(0, comma));
        if (!f) return std::nullopt;
        v[i] = *f;
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      }
      return FieldValue{v};
    }
    // Reference kinds end here, since text alone cannot name an object to point at.
    default: return std::nullopt;
  }
}

std::string FormatFieldValue(const FieldValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int v) const { return fmt::format("{}", v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    // The added quotes are not removed by ParseFieldValue, so a formatted string does not read
    // back as the same value.
    std::string operator()(const std::string& v) const { return fmt::format("\"{}\"", v); }
    std::string operator()(const glm::vec3& v) const { return fmt::format("{},{},{}", v.x, v.y, v.z); }
    // Without this overload a pointer would convert to bool and print as true or false.
    std::string operator()(Object* o) const { return o ? "object" : "none"; }
    std::string operator()(const std::vector<Object*>& v) const { return fmt::format("[{} items]", v.size()); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
