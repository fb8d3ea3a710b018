// Scenario commands for levels: placing the active quad at a level's objectives, the cargo and the checkpoint count.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// The REF word `vehicle` (the active quad's object), teleport vehicle checkpoint
/// N|finish|outside, drop cargo and expect checkpoints N (docs/scenarios.md, "Levels and
/// autopilot"). They act between frames.
void AddLevelScenarioCommands(engine::CommandTable& table);

}  // namespace game
