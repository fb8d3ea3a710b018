// A key of an entry switches its behaviour on and every other listed behaviour off.
#include "game/vehicle/JSToggleScripts.h"

#include "engine/input/Input.h"

namespace game {

void JSToggleScripts::Describe(engine::TypeBuilder<JSToggleScripts>& /*b*/) {}

void JSToggleScripts::OnFrame() {
  for (const ScriptToggle& chosen : scriptToggles) {
    if (!GetInput().GetKeyDown(chosen.toggleKey)) continue;
    for (const ScriptToggle& entry : scriptToggles) entry.script->SetEnabled(&entry == &chosen);
  }
}

}  // namespace game
