// How scripts name things: object paths, Class.field references and live behaviours by class.
#pragma once

#include <functional>
#include <map>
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

/// Words a game gives a meaning in REF position (a game's "vehicle": the object it drives); the
/// engine defines none. A word's finder returns the object it means now, or an error text
/// ("no active vehicle ...") when there is none.
class NamedRefs {
 public:
  using Finder = std::function<std::variant<GameObject*, std::string>(Engine&)>;
  /// A later Add of the same WORD replaces the earlier one.
  void Add(std::string word, Finder find) { words_[std::move(word)] = std::move(find); }
  const Finder* Find(std::string_view word) const {
    auto it = words_.find(word);
    return it == words_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Finder, std::less<>> words_;
};

/// REF is one of NAMES' words (it wins over a root object of that name), a path of object names
/// from a root ("MainMenu/Level/Level7") or "Class.field" / "Class.field[INDEX]". Returns the
/// target or an error text.
std::variant<ScriptTarget, std::string> ResolveRef(Engine& engine, std::string_view ref, const NamedRefs& names);

/// "Class.field" to the live behaviour and its field description, or an error text.
struct BoundField {
  Behaviour* behaviour = nullptr;
  const FieldDesc* field = nullptr;
};
std::variant<BoundField, std::string> ResolveField(Engine& engine, std::string_view ref);
std::variant<const StaticFieldDesc*, std::string> ResolveStaticField(std::string_view ref);

}  // namespace engine
