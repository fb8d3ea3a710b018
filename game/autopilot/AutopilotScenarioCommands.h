// The autopilot's scenario command: autopilot on|off.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// autopilot on|off (docs/scenarios.md, "Levels and autopilot"): acts between frames, and the
/// autopilot drives from the next frame's platform step on.
void AddAutopilotScenarioCommands(engine::CommandTable& table);

}  // namespace game
