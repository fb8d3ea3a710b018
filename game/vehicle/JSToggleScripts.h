// Keys that pick which one of a list of behaviours is switched on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

/// One selectable behaviour and the key that selects it.
struct ScriptToggle {
  /// the behaviour switched on by `toggleKey` and off by every other entry's key; set by the scene
  engine::Ref<engine::Behaviour> script;
  /// engine key name ("Alpha1", "E" ...)
  std::string toggleKey;
};

class JSToggleScripts : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSToggleScripts";
  /// Nothing is described: no field kind holds an array of records, so `scriptToggles` is the
  /// scene builder's alone.
  static void Describe(engine::TypeBuilder<JSToggleScripts>& b);

  /// in the order keys are handled: when several go down in one frame, the last entry wins
  std::vector<ScriptToggle> scriptToggles;

 protected:
  void OnFrame() override;
};

}  // namespace game
