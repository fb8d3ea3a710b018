// Scene registration for the whole game.
#include "game/GameModule.h"

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/ads/AdScenarioCommands.h"
#include "game/ads/AdSlotHost.h"
#include "game/scenes/TestBench.h"

namespace game {

void RegisterGame(engine::Engine& engine) {
  auto& scenes = engine.GetScenes();
  // The launch scene grows with the loading screen; until then it starts empty.
  scenes.Register(std::string(kLaunchScene), [](engine::Engine&) {});
  scenes.Register("TestBench", BuildTestBench);
  scenes.Register("AdsTest", BuildAdsTest);
  scenes.Register("AdsCheck", BuildAdsCheck);
}

void AddScenarioCommands(engine::CommandTable& table) { AddAdScenarioCommands(table); }

}  // namespace game
