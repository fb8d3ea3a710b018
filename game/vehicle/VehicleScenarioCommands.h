// Scenario commands that know the vehicle kit: the active quad's gear and the on-screen buttons.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// expect gear N, button down|up|click REF (docs/scenarios.md, "Vehicles").
void AddVehicleScenarioCommands(engine::CommandTable& table);

}  // namespace game
