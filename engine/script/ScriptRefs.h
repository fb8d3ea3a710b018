// How scripts name things: object paths, Class.field references and live behaviours by class.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Behaviour;
class Component;
class Engine;
class GameObject;
struct FieldDesc;
struct StaticFieldDesc;

/// The live behaviour of CLASSNAME a script means: the first in creation order whose object is
/// active in the hierarchy, or, if none is, the first alive. Null when none is alive.
Behaviour* FindScriptBehaviour(Engine& engine, std::string_view className);

/// What a REF names: an object, and the component when a field holds one.
struct ScriptTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

/// REF is a path of object names from a root ("MainMenu/Level/Level7") or "Class.field" /
/// "Class.field[INDEX]". Returns the target or an error text.
std::variant<ScriptTarget, std::string> ResolveRef(Engine& engine, std::string_view ref);

/// "Class.field" to the live behaviour and its field description, or an error text.
struct BoundField {
  Behaviour* behaviour = nullptr;
  const FieldDesc* field = nullptr;
};
std::variant<BoundField, std::string> ResolveField(Engine& engine, std::string_view ref);
std::variant<const StaticFieldDesc*, std::string> ResolveStaticField(std::string_view ref);

}  // namespace engine
