// Scenario commands for levels: the autopilot, placing the active quad at a level's objectives, the cargo and the checkpoint count.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// The REF word `vehicle` (the active quad's object), autopilot on|off, teleport vehicle
/// checkpoint N|finish|outside, drop cargo and expect checkpoints N (docs/scenarios.md,
/// "Levels and autopilot").
void AddLevelScenarioCommands(engine::CommandTable& table);

}  // namespace game
