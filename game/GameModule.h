// The game's entry point for hosts: registers its scenes and behaviour descriptions.
#pragma once

#include <string_view>

namespace engine {
class CommandTable;
class Engine;
}

namespace game {

/// The scene a run starts in unless the command line names another.
inline constexpr std::string_view kLaunchScene = "Loading";

/// Registers every scene of the game with ENGINE.
void RegisterGame(engine::Engine& engine);

/// Adds the scenario commands that know the game (its ad slots, its quads) to TABLE.
void AddScenarioCommands(engine::CommandTable& table);

}  // namespace game
