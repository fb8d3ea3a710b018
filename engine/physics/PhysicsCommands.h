// Scenario commands for physics: place objects and check where bodies are and how fast they go.
#pragma once

namespace engine {

class CommandTable;

/// teleport, expect speed, expect near, expect above and expect position (docs/scenarios.md, "Physics").
void AddPhysicsCommands(CommandTable& table);

}  // namespace engine
