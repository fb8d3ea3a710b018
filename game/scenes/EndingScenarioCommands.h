// Scenario commands for the end screen: the reward meter's needle held at a value and let go.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// needle VALUE and needle release (docs/scenarios.md, "End screen"). They act between frames.
void AddEndingScenarioCommands(engine::CommandTable& table);

}  // namespace game
