// Every scenario command the engine gives a game, beyond the core set each runner starts with.
#pragma once

namespace engine {

class CommandTable;

/// Adds the engine's module commands to TABLE: the simulated ad network's, the device's
/// (network, app state, clock), physics, analytics, links and the review prompt
/// (docs/scenarios.md). A game adds its own beside them; see the game module's
/// AddAllScenarioCommands.
void AddEngineCommands(CommandTable& table);

}  // namespace engine
