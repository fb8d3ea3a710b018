// Finding the objects a behaviour's fields are named after, and the error line when one is missing.
#include "engine/core/SceneWiring.h"

#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Fills the empty fields of a described behaviour from live objects that bear the field's name,
// and logs an error for each field left empty that is not optional. Candidates are gathered depth
// first, parents before children and roots in the order given, and that order decides which is
// tried first.
void CollectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  if (!object.IsLive()) return;
  if (object.Name() == name) out.push_back(&object);
  for (GameObject* child : object.Children()) CollectNamed(*child, name, out);
}

bool IsEmpty(const FieldValue& value) {
  if (auto* single = std::get_if<Object*>(&value)) return *single == nullptr;
  if (auto* list = std::get_if<std::vector<Object*>>(&value)) return list->empty();
  // Values other than object pointers and lists count as filled, so wiring leaves them alone.
  return false;
}

std::string Problem(const FieldDesc& field, const std::vector<GameObject*>& named) {
  if (named.empty()) return fmt::format("found no object named \"{}\"", field.name);
  if (field.kind == FieldKind::ComponentArray)
    return fmt::format("found \"{}\", a child of which holds no {}", named.front()->Path(), field.targetName);
  return fmt::format("found \"{}\", which holds no {}", named.front()->Path(), field.targetName);
}

}  // namespace

bool WireByName(Behaviour& behaviour, std::span<GameObject* const> roots) {
  const TypeDescription* type = behaviour.Type();
  assert(type && "only a described behaviour is wired by name");
  bool complete = true;
  for (const FieldDesc& field : type->Fields()) {
    // A reference that is already set is kept; the search by name only fills gaps.
    if (!field.wire || !IsEmpty(field.get(behaviour))) continue;
    std::vector<GameObject*> named;
    for (GameObject* root : roots)
      if (root) CollectNamed(*root, field.name, named);
    bool filled = false;
    // A name may occur more than once: if the first match lacks the wanted component, the next is
    // tried, and the first that fits ends the search.
    for (GameObject* object : named)
      if ((filled = field.wire(behaviour, *object))) break;
    if (filled || field.use == FieldUse::Optional) continue;
    // The loop goes on after a failure, so one call reports each missing field.
    complete = false;
    Engine& engine = behaviour.GetEngine();
    engine.GetLog().Error(fmt::format("Scene \"{}\", object \"{}\": {}.{} {}.", engine.GetScenes().CurrentScene(),
                                      behaviour.Owner().Path(), type->Name(), field.name, Problem(field, named)));
  }
  return complete;
}

bool WireByName(Behaviour& behaviour, GameObject& root) {
  GameObject* const roots[] = {&root};
  return WireByName(behaviour, roots);
}

}  // namespace engine
