// The game's entry point for hosts: registers its scenes, its test scenes and its scenario commands.
#pragma once

#include <string_view>

#include "game/Names.h"

namespace engine {
class CommandTable;
class Engine;
}  // namespace engine

namespace game {

/// Registers the game's own scenes with ENGINE (the launch scene, the menu, the level and the
/// ending) and describes every class of the game (DescribeGameTypes).
void RegisterGame(engine::Engine& engine);

/// Registers the scenes made for tests and scripts ("TestBench", "TestTrack", "AdsTest",
/// "AdsCheck"). main() adds them beside the game's, so --scene reaches them.
void RegisterTestScenes(engine::Engine& engine);

/// Builds SCENE as the first scene of a run; false if no scene has that name. The launch scene
/// makes the ad slot host; a run started anywhere else first makes the host as the launch scene
/// would have (its creation steps run), so that every scene can be started on its own and finds
/// the slots it calls. A scene that builds a host of its own then loses it to the keep-one rule.
/// Every run also gets the save notice layer and the front end's sounds (UiSounds), both kept
/// across scene loads, and draws at the stored quality preset from its first frame.
bool StartGame(engine::Engine& engine, std::string_view scene);

/// Adds every command a script of this game can use to TABLE: the engine's
/// (engine::AddEngineCommands) and those that know the game (its ad slots, quads, levels,
/// pilots and end screen). main, the fuzzer, the window tests and the benchmarks all use this set.
void AddAllScenarioCommands(engine::CommandTable& table);

}  // namespace game
