// A headless engine with the services a run has and the "AdsTest" slot host, for the ad tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopServices.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "game/ads/AdSdkStartup.h"
#include "game/ads/AdSlotHost.h"
#include "game/ads/AppOpenAdController.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/RewardedAdController.h"
#include "support/ScratchFolder.h"

namespace ads_test {

inline constexpr double kFrame = 1.0 / 60.0;

/// Frames (of 1/60 s) until the tiered slots' first loads, due 5 s after the first frame, have
/// completed at the network's default latency of 1.5 s.
inline constexpr int kAllLoaded = 6 * 60 + 40;

/// Public throughout, so that tables of cases can drive it from their lambdas.
class AdSlotsTest : public ::testing::Test {
 public:
  void SetUp() override {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), Settings()});
    ASSERT_FALSE(failed) << *failed;
    network = engine::ads::FindSimulatedAdNetwork(engine);
    engine.GetScenes().Register("AdsTest", game::BuildAdsTest);
    engine.GetScenes().Register("AdsCheck", game::BuildAdsCheck);
  }

  /// The network's settings for this test, before the engine starts.
  virtual engine::ads::SimulatedAdSettings Settings() const { return {}; }

  /// Builds the slot host and runs its first frame.
  void Start() {
    ASSERT_TRUE(engine.StartScene("AdsTest"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  /// Runs FN as a script line would, between frames.
  void Between(const std::function<void()>& fn) { engine.RunBetweenFrames(fn); }

  game::InterstitialAdController& Interstitial() { return *game::InterstitialAdController::instance; }
  game::RewardedAdController& Rewarded() { return *game::RewardedAdController::instance; }
  game::AppOpenAdController& AppOpen() { return *game::AppOpenAdController::instance; }
  game::BannerViewController& Banner() { return *game::BannerViewController::instance; }
  game::MRECViewController& Mrec() { return *game::MRECViewController::instance; }

  /// Later checks look only at what happens from here on.
  void Mark() {
    network->SetMark();
    logMark = engine.GetLog().TakeMark();
  }
  /// The calls of KIND since the mark.
  std::vector<engine::ads::AdCall> CallsSinceMark(engine::ads::AdCallKind kind) const {
    std::vector<engine::ads::AdCall> out;
    const auto& calls = network->Calls();
    for (std::size_t i = network->Mark(); i < calls.size(); ++i)
      if (calls[i].kind == kind) out.push_back(calls[i]);
    return out;
  }
  /// The ad unit ids of the loads since the mark, in call order.
  std::vector<std::string> LoadsSinceMark() const {
    std::vector<std::string> out;
    for (const auto& call : CallsSinceMark(engine::ads::AdCallKind::Load)) out.push_back(call.unitId);
    return out;
  }
  /// The log lines since the mark.
  std::vector<std::string> LinesSinceMark() {
    std::vector<std::string> out;
    const auto& lines = engine.GetLog().Lines();
    for (std::size_t i = logMark; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
  }
  bool Logged(std::string_view line) { return engine.GetLog().Contains(line, logMark); }
  bool LoggedError(std::string_view line) { return engine.GetLog().ContainsError(line, logMark); }
  bool LoggedPrefix(std::string_view prefix) { return engine.GetLog().ContainsPrefix(prefix, logMark); }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  engine::ads::SimulatedAdNetwork* network = nullptr;
  engine::Log::Mark logMark = 0;
};

inline std::string Id(std::string_view adUnitId) { return std::string(adUnitId); }

}  // namespace ads_test
