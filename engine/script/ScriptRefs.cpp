// Reference resolution for scenario scripts.
#include "engine/script/ScriptRefs.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Resolves the words by which scripts name things into live objects, behaviours and field
// descriptions. SplitFieldRef only checks the shape of a reference, and ClassOfFieldRef adds the
// class lookup in the type registry for ResolveField and ResolveStaticField. ResolveRef goes
// further: it tries the game's own words, then a field whose class is registered, then an object
// path. Failures come back as text in the result's variant, so callers must check which
// alternative they hold.
struct FieldRef {
  std::string_view className;
  std::string_view field;
  std::optional<std::size_t> index;
};

// ASCII-style names only: a letter or underscore, then letters, digits or underscores. The casts
// matter because the ctype functions are undefined for negative char values other than EOF.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

/// "Class.field" or "Class.field[3]"; anything else is a path.
std::optional<FieldRef> SplitFieldRef(std::string_view ref) {
  // A slash settles it as a path, even if an object name in it contains a dot.
  if (ref.find('/') != std::string_view::npos) return std::nullopt;
  auto dot = ref.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // Both views point into REF's characters, so the result must not outlive that text. The split is
  // at the first dot; in "A.b.c" the field would be "b.c", which the identifier check below
  // refuses.
  FieldRef out{ref.substr(0, dot), ref.substr(dot + 1), std::nullopt};
  if (auto open = out.field.find('['); open != std::string_view::npos) {
    if (!out.field.ends_with(']')) return std::nullopt;
    // For "slots[12]" the size is 9 and the bracket is at 5, so this takes 9 - 5 - 2 = 2
    // characters from position 6: "12".
    std::string_view digits = out.field.substr(open + 1, out.field.size() - open - 2);
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The number must fill the brackets: "[3x]" stops early, "[-1]" and "[]" hold no unsigned
    // number, and a value too large for size_t sets the error code.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    out.index = index;
    out.field = out.field.substr(0, open);
  }
  if (!IsIdentifier(out.className) || !IsIdentifier(out.field)) return std::nullopt;
  return out;
}

/// The class a "Class.field" REF (no index) names, with the split ref; else why not.
std::variant<std::pair<FieldRef, const TypeDescription*>, std::string> ClassOfFieldRef(std::string_view ref) {
  auto split = SplitFieldRef(ref);
  if (!split || split->index) return "\"" + std::string(ref) + "\" is not a Class.field reference";
  const TypeDescription* type = TypeRegistry::Global().Find(split->className);
  if (!type) return "no behaviour class " + std::string(split->className);
  return std::pair{*split, type};
}

// A field may hold either an object or one of its components. For a component the owner is filled
// in as well, so callers can work with the object in both cases.
ScriptTarget TargetOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return {go, nullptr};
  if (auto* c = dynamic_cast<Component*>(o)) return {&c->Owner(), c};
  return {};
}

}  // namespace

Behaviour* FindScriptBehaviour(Engine& engine, std::string_view className) {
  auto all = engine.FindBehaviours(className);
  for (Behaviour* b : all)
    if (b->Owner().ActiveInHierarchy()) return b;
  // Nothing alive is active, so an inactive one is used; this keeps the fields of hidden objects
  // reachable.
  return all.empty() ? nullptr : all.front();
}

std::variant<BoundField, std::string> ResolveField(Engine& engine, std::string_view ref) {
  auto found = ClassOfFieldRef(ref);
  if (auto* error = std::get_if<std::string>(&found)) return *error;
  const auto& [split, type] = std::get<0>(found);
  // The field is looked up in the class description before any instance is sought, so a misspelt
  // field is reported as such even when no behaviour of the class is alive.
  const FieldDesc* field = type->FindField(split.field);
  if (!field) return "class " + std::string(split.className) + " has no field " + std::string(split.field);
  Behaviour* b = FindScriptBehaviour(engine, split.className);
  if (!b) return "no live " + std::string(split.className);
  return BoundField{b, field};
}

// Needs no engine and no live behaviour, since the description comes from the class alone.
std::variant<const StaticFieldDesc*, std::string> ResolveStaticField(std::string_view ref) {
  auto found = ClassOfFieldRef(ref);
  if (auto* error = std::get_if<std::string>(&found)) return *error;
  const auto& [split, type] = std::get<0>(found);
  const StaticFieldDesc* field = type->FindStaticField(split.field);
  if (!field) return "class " + std::string(split.className) + " has no class-wide field " + std::string(split.field);
  return field;
}

std::variant<ScriptTarget, std::string> ResolveRef(Engine& engine, std::string_view ref, const NamedRefs& names) {
  if (const NamedRefs::Finder* find = names.Find(ref)) {
    auto found = (*find)(engine);
    if (auto* e = std::get_if<std::string>(&found)) return *e;
    return ScriptTarget{std::get<GameObject*>(found), nullptr};
  }
  // With an unregistered class, "Lamp.left" falls through to the path search below. Once the class
  // is known, every failure is final and no object of that name is tried.
  if (auto split = SplitFieldRef(ref); split && TypeRegistry::Global().Find(split->className)) {
    const TypeDescription* type = TypeRegistry::Global().Find(split->className);
    const FieldDesc* field = type->FindField(split->field);
    if (!field) return "class " + std::string(split->className) + " has no field " + std::string(split->field);
    Behaviour* b = FindScriptBehaviour(engine, split->className);
    if (!b) return "no live " + std::string(split->className);
    FieldValue value = field->get(*b);
    Object* target = nullptr;
    if (auto* list = std::get_if<std::vector<Object*>>(&value)) {
      if (!split->index) return std::string(ref) + " is an array: give an index";
      // Indexes count from 0, so a list of 3 entries accepts 0 to 2 and index 3 is refused with
      // the entry count.
      if (*split->index >= list->size())
        return std::string(split->className) + "." + std::string(split->field) + " has " +
               std::to_string(list->size()) + " entries";
      target = (*list)[*split->index];
    } else if (auto* single = std::get_if<Object*>(&value)) {
      if (split->index) return std::string(ref) + " is not an array";
      target = *single;
    } else {
      return std::string(ref) + " does not hold a reference";
    }
    // A null reference and one to an object that is no longer live are both reported as empty.
    if (!target || !target->IsLive()) return std::string(ref) + " is empty";
    return TargetOf(target);
  }
  if (GameObject* o = engine.FindByPath(ref)) return ScriptTarget{o, nullptr};
  return "no object at " + std::string(ref);
}

}  // namespace engine
