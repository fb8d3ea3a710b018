// Scene and command registration for the whole game.
#include "game/GameModule.h"

#include "engine/core/Engine.h"
#include "engine/script/EngineCommands.h"
#include "engine/script/ScenarioRunner.h"
#include "game/GameTypes.h"
#include "game/ads/AdScenarioCommands.h"
#include "game/ads/AdSlotHost.h"
#include "game/autopilot/AutopilotScenarioCommands.h"
#include "game/content/Sounds.h"
#include "game/frontend/QualityScript.h"
#include "game/frontend/UiSounds.h"
#include "game/level/LevelScenarioCommands.h"
#include "game/scenes/Demo.h"
#include "game/scenes/Ending.h"
#include "game/scenes/EndingScenarioCommands.h"
#include "game/scenes/Loading.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/SaveNoticeLayer.h"
#include "game/scenes/TestBench.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/VehicleScenarioCommands.h"

namespace game {

// Connects the game to the engine in two stages. Registration only files builder functions under
// scene names, after the types are described and the sounds installed. Starting a run then builds
// the objects that accompany every scene, applies the stored quality and at last starts the chosen
// scene, which must have been registered by then. Scenario commands go into a table of their own
// and need no engine.
void RegisterGame(engine::Engine& engine) {
  engine.SetAppName("QuadTrail");
  DescribeGameTypes();
  InstallSounds(engine);
  auto& scenes = engine.GetScenes();
  scenes.Register(std::string(kLaunchScene), BuildLoading);
  scenes.Register(std::string(kMainMenuScene), BuildMainMenu);
  scenes.Register(std::string(kLevelScene), BuildDemo);
  scenes.Register(std::string(kEndingScene), BuildEnding);
}

void RegisterTestScenes(engine::Engine& engine) {
  auto& scenes = engine.GetScenes();
  scenes.Register(std::string(kTestBenchScene), BuildTestBench);
  scenes.Register(std::string(kTestTrackScene), BuildTestTrack);
  scenes.Register(std::string(kAdsTestScene), BuildAdsTest);
  scenes.Register(std::string(kAdsCheckScene), BuildAdsCheck);
}

bool StartGame(engine::Engine& engine, std::string_view scene) {
  DescribeGameTypes();
  // An unknown name leaves before anything is built, so a refused start adds no objects to the
  // engine.
  if (!engine.GetScenes().Has(scene)) return false;
  // Only the launch scene is skipped, because it makes the host itself.
  if (scene != kLaunchScene) BuildAdSlotHost(engine);
  BuildSaveNoticeLayer(engine);
  BuildUiSounds(engine);
  // Must come before the scene starts, or its first frame would be drawn at another preset.
  ApplyStoredQuality(engine);
  return engine.StartScene(scene);
}

void AddAllScenarioCommands(engine::CommandTable& table) {
  engine::AddEngineCommands(table);
  AddAdScenarioCommands(table);
  AddVehicleScenarioCommands(table);
  AddLevelScenarioCommands(table);
  AddAutopilotScenarioCommands(table);
  AddEndingScenarioCommands(table);
}

}  // namespace game
