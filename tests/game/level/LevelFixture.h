// A headless game for the level-play tests: a fresh profile, render and audio state, the simulated
// ad network, analytics, the slot host and the scenes a level moves between.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "game/GameModule.h"
#include "game/ads/AdSdkStartup.h"
#include "game/ads/AdUnitIds.h"
#include "game/level/Player.h"
#include "game/level/endScreen.h"
#include "game/profile/ProfileStore.h"
#include "game/scenes/Ending.h"
#include "game/scenes/Loading.h"
#include "game/scenes/MainMenu.h"
#include "support/ScratchFolder.h"

namespace level_test {

inline constexpr double kFrame = 1.0 / 60.0;

/// Public throughout, so that tables of cases can make one per case and drive it.
class Harness {
 public:
  explicit Harness(engine::ads::SimulatedAdSettings settings = {}) {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), settings});
    EXPECT_FALSE(failed) << *failed;
    engine.GetScenes().Register("Loading", game::BuildLoading);
    engine.GetScenes().Register("MainMenu", game::BuildMainMenu);
    engine.GetScenes().Register("Ending", game::BuildEnding);
    network = engine::ads::FindSimulatedAdNetwork(engine);
    analytics = engine.GetService<engine::Analytics>();
  }

  /// Registers "demo" built by BUILD, for the level scene's tests and its reloads.
  void AddDemo(engine::SceneBuilder build) { engine.GetScenes().Register("demo", std::move(build)); }
  /// Starts SCENE as a run does: the slot host first, unless the scene builds it.
  void Start(std::string_view scene) { ASSERT_TRUE(game::StartGame(engine, scene)); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  /// Runs FN as a button or a script line would, between frames.
  void Between(const std::function<void()>& fn) { engine.RunBetweenFrames(fn); }
  /// Frames until SCENE is active, closing every full-screen ad that comes up; the seconds of
  /// scaled time that took, or a negative number after MAXSECONDS of frames without it.
  double ScaledSecondsUntilScene(std::string_view scene, double maxSeconds) {
    const double start = engine.GetTime().Now();
    for (long i = 0; i < std::lround(maxSeconds / kFrame); ++i) {
      if (network->CoversGame()) network->Close(true);
      engine.Tick(kFrame);
      if (Scene() == scene) return engine.GetTime().Now() - start;
    }
    return -1.0;
  }

  const std::string& Scene() { return engine.GetScenes().ActiveScene(); }
  ProfileStore Profile() { return ProfileStore(engine.GetStore()); }
  /// Calls of KIND for ADUNITID since the start.
  int CallsOf(engine::ads::AdCallKind kind, std::string_view adUnitId) const {
    int n = 0;
    for (const auto& call : network->Calls())
      if (call.kind == kind && call.unitId == adUnitId) ++n;
    return n;
  }
  int InterstitialShows() const {
    return CallsOf(engine::ads::AdCallKind::Show, game::kInterstitialHighAdUnitId) +
           CallsOf(engine::ads::AdCallKind::Show, game::kInterstitialLowAdUnitId);
  }
  bool Logged(std::string_view line) { return engine.GetLog().Contains(line); }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::ads::SimulatedAdNetwork* network = nullptr;
  engine::Analytics* analytics = nullptr;
};

class GameTest : public ::testing::Test, public Harness {
 protected:
  using Harness::Harness;
};

}  // namespace level_test
