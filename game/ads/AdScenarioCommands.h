// Scenario commands that know the game's ad slots: what they asked the network and what they hold.
#pragma once

namespace engine {
class CommandTable;
}

namespace game {

/// expect ads loads FMT ..., expect ads no loads, expect ads showing FMT|none,
/// expect ads held FMT yes|no, expect banner banner|mrec visible|hidden|none
/// (docs/scenarios.md, "Ads, network, app state and clock").
void AddAdScenarioCommands(engine::CommandTable& table);

}  // namespace game
