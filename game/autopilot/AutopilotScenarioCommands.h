// The pilots' scenario commands: autopilot on|off, menupilot on [LAST]|off.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// autopilot on|off and menupilot on [LAST]|off (docs/scenarios.md, "Levels and autopilot"): act
/// between frames, and the pilots act from the next frame's platform step on.
void AddAutopilotScenarioCommands(engine::CommandTable& table);

}  // namespace game
