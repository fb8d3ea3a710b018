// Scene registration for the whole game.
#include "game/GameModule.h"

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/ads/AdScenarioCommands.h"
#include "game/ads/AdSlotHost.h"
#include "game/autopilot/LevelScenarioCommands.h"
#include "game/scenes/TestBench.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/VehicleScenarioCommands.h"

namespace game {

void RegisterGame(engine::Engine& engine) {
  auto& scenes = engine.GetScenes();
  // The launch scene grows with the loading screen; for now it stands up the ad slots.
  scenes.Register(std::string(kLaunchScene), [](engine::Engine& e) { BuildAdSlotHost(e); });
  scenes.Register("TestBench", BuildTestBench);
  scenes.Register("TestTrack", BuildTestTrack);
  scenes.Register("AdsTest", BuildAdsTest);
  scenes.Register("AdsCheck", BuildAdsCheck);
}

bool StartGame(engine::Engine& engine, std::string_view scene) {
  if (!engine.GetScenes().Has(scene)) return false;
  if (scene != kLaunchScene) BuildAdSlotHost(engine);
  return engine.StartScene(scene);
}

void AddScenarioCommands(engine::CommandTable& table) {
  AddAdScenarioCommands(table);
  AddVehicleScenarioCommands(table);
  AddLevelScenarioCommands(table);
}

}  // namespace game
