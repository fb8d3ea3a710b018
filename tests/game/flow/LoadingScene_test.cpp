// The launch scene: the app-open ad gets its chances at 4.5 s and 9 s, shows at most once, and the menu comes at
// 10 s; its tip changes from launch to launch.
#include "game/flow/LoadingScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AppOpenAdController.h"
#include "game/flow/LoadingTips.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::ads::AdCallKind;

class LaunchRun : public level_test::Harness {
 public:
  explicit LaunchRun(engine::ads::SimulatedAdSettings settings = {}) : Harness(settings) { Start("Loading"); }
  int AppOpenShows() const { return CallsOf(AdCallKind::Show, game::kAppOpenAdUnitId); }
  /// Frames until scaled time reaches T (seconds since the run began), closing any ad that opens.
  void RunTo(double t) {
    while (engine.GetTime().Now() < t - 1e-9) {
      if (network->CoversGame()) network->Close(true);
      Frames(1);
    }
  }
};

class LoadingSceneTest : public ::testing::Test {};

TEST_F(LoadingSceneTest, AReadyAdShowsAtFourAndAHalfSecondsAndOnlyThen) {
  LaunchRun t;
  t.RunTo(4.5);
  EXPECT_EQ(t.AppOpenShows(), 0);
  t.RunTo(4.55);
  EXPECT_EQ(t.AppOpenShows(), 1);
  EXPECT_TRUE(game::AppOpenAdController::instance->loadingbool);
  // The slot reloads after the close, so a ready ad stands at 9 s; it is not shown.
  t.RunTo(9.5);
  EXPECT_TRUE(game::IsReady(game::AppOpenAdController::instance->_appOpenAd));
  EXPECT_EQ(t.AppOpenShows(), 1);
  EXPECT_EQ(t.Scene(), "Loading");
  t.RunTo(10.05);
  EXPECT_EQ(t.Scene(), "MainMenu");
  EXPECT_EQ(t.AppOpenShows(), 1);
}

TEST_F(LoadingSceneTest, AnAdReadyOnlyAtSevenSecondsShowsAtNine) {
  engine::ads::SimulatedAdSettings settings;
  settings.latency = 5.0;  // the slot asks at 2 s: ready at 7 s
  LaunchRun t(settings);
  t.RunTo(6.9);
  EXPECT_FALSE(game::IsReady(game::AppOpenAdController::instance->_appOpenAd));
  EXPECT_EQ(t.AppOpenShows(), 0);
  t.RunTo(8.95);
  EXPECT_TRUE(game::IsReady(game::AppOpenAdController::instance->_appOpenAd));
  EXPECT_EQ(t.AppOpenShows(), 0);
  t.RunTo(9.05);
  EXPECT_EQ(t.AppOpenShows(), 1);
  t.RunTo(10.05);
  EXPECT_EQ(t.Scene(), "MainMenu");
}

TEST_F(LoadingSceneTest, NoAdAtEitherChanceStillLoadsTheMenuAtTenSeconds) {
  engine::ads::SimulatedAdSettings settings;
  settings.SetFill(engine::ads::AdFormat::AppOpen, 0.0);
  LaunchRun t(settings);
  t.RunTo(9.95);
  EXPECT_EQ(t.Scene(), "Loading");
  t.RunTo(10.05);
  EXPECT_EQ(t.Scene(), "MainMenu");
  EXPECT_EQ(t.AppOpenShows(), 0);
  EXPECT_FALSE(game::AppOpenAdController::instance->loadingbool);
}

TEST_F(LoadingSceneTest, AnAttemptWithoutTheSlotOrAfterAShowDoesNothing) {
  level_test::Harness t;
  t.engine.GetScenes().Register(
      "Bare", [](engine::Engine& e) { e.CreateObject("LoadingScene").AddComponent<game::LoadingScene>(); });
  ASSERT_TRUE(t.engine.StartScene("Bare"));  // no slot host at all
  t.Frames(1);
  ASSERT_FALSE(game::AppOpenAdController::instance.GetLive());
  t.Between([&] { t.engine.FindFirstObjectOfType<game::LoadingScene>()->YourDesiredFunction(); });
  t.Seconds(10.0);
  EXPECT_EQ(t.CallsOf(AdCallKind::Show, game::kAppOpenAdUnitId), 0);
  EXPECT_EQ(t.Scene(), "MainMenu");
}

TEST_F(LoadingSceneTest, TheFlagOfAnEarlierShowHoldsBackBothChances) {
  LaunchRun t;
  t.Frames(1);
  t.Between([] { game::AppOpenAdController::instance->loadingbool = true; });
  t.RunTo(10.05);
  EXPECT_EQ(t.AppOpenShows(), 0);
  EXPECT_EQ(t.Scene(), "MainMenu");
}

}  // namespace

namespace {

// A launch a second later shows another tip, and every tip comes round. The tip follows the
// wall clock, which may tick past a second of its own between two launches: twice as many
// launches as tips see every one all the same.
TEST(LoadingTips, EachLaunchShowsAnotherTipUnderTheLogoAndEveryTipComesRound) {
  const auto tips = game::LoadingTips::Tips();
  std::set<int> seen;
  int last = -1;
  for (std::size_t launch = 0; launch < 2 * tips.size(); ++launch) {
    LaunchRun t;
    t.engine.GetDevice().AdvanceClock(std::chrono::seconds(static_cast<long>(launch)));
    t.engine.GetScenes().Load("Loading");
    t.Frames(2);
    const auto* chooser = t.engine.FindFirstObjectOfType<game::LoadingTips>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_GE(chooser->shown, 0);
    ASSERT_LT(static_cast<std::size_t>(chooser->shown), tips.size());
    const auto* tip = t.engine.FindByPath("LoadingScreen/Tip")->GetComponent<engine::Text>();
    EXPECT_EQ(tip->text, tips[static_cast<std::size_t>(chooser->shown)]);
    EXPECT_NE(chooser->shown, last) << "launch " << launch;
    last = chooser->shown;
    seen.insert(chooser->shown);
    EXPECT_EQ(t.engine.FindByPath("LoadingScreen/Logo/Quad")->GetComponent<engine::Text>()->text, "QUAD");
  }
  EXPECT_EQ(seen.size(), tips.size());
}

}  // namespace
