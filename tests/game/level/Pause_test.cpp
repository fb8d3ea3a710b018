// The pause menu: a thousandth of normal speed, resume, the ways out 0.1 s later, and the paid skip.
#include "game/level/Pause.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/ads/BannerViewController.h"
#include "game/level/endScreen.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::ads::AdCallKind;

// Builds a bare "demo" scene holding a Pause component, its switched-off menu and its skip button,
// so each test can call the button methods directly. The constructor seeds the profile and
// registers the builder, and Begin starts the scene. Each load runs the builder again, and `pause`
// then points at the newest component, while `builds` counts the loads.
class PauseRun : public level_test::Harness {
 public:
  explicit PauseRun(int levelNumber = 7, int coins = 0) {
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::coins, coins);
    AddDemo([this](engine::Engine& e) {
      ++builds;
      pause = &e.CreateObject("Pause").AddComponent<game::Pause>();
      auto& menu = e.CreateObject("PauseMenu");
      pause->PauseMenu = &menu.AddComponent<engine::Canvas>();
      // The menu starts disabled, so a test that finds it enabled knows that Pause opened it.
      pause->PauseMenu->SetEnabled(false);
      pause->skipButton = &e.CreateObject("skipButton", &menu);
    });
  }
  void Begin() {
    Start("demo");
    Frames(1);
  }
  double Scale() { return engine.GetTime().TimeScale(); }
  /// Runs OP as its button would, then the frames until just before and just after 0.1 s.
  void LeaveBy(void (game::Pause::*op)(), const std::string& to) {
    Between([&] { (pause->*op)(); });
    // Full speed has to be back at once, not only in the next scene: at 0.001 a wait of 0.1 s of
    // scaled time would last 100 s.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    // The two waits bracket the delay: at 0.08 s the old scene must still be up, and at 0.13 s the
    // new one must have replaced it.
    Seconds(0.08);
    EXPECT_EQ(Scene(), "demo");
    Seconds(0.05);
    EXPECT_EQ(Scene(), to);
  }

  game::Pause* pause = nullptr;
  int builds = 0;
};

class PauseTest : public ::testing::Test, public PauseRun {};

TEST_F(PauseTest, TheLevelSceneStartsAtFullSpeed) {
  // Time is stopped before the start, so reading 1.0 afterwards shows that starting the scene
  // resets the scale.
  engine.GetTime().SetTimeScale(0.0);
  Start("demo");
  EXPECT_DOUBLE_EQ(Scale(), 1.0);
}

TEST_F(PauseTest, PauseCreepsAndResumeOrNoComeBackToFullSpeed) {
  Begin();
  // Both rounds use the same component, so the second also checks that the menu opens again after
  // a resume.
  for (auto resume : {&game::Pause::ResumeBtn, &game::Pause::NoBtn}) {
    Between([&] { pause->PauseBtn(); });
    EXPECT_TRUE(pause->PauseMenu->Enabled());
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    Between([&] { (pause->*resume)(); });
    EXPECT_FALSE(pause->PauseMenu->Enabled());
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
  }
}

TEST_F(PauseTest, HoldingEscapeKeepsTheMenuOpenOverAResume) {
  Begin();
  engine.GetInput().SetKey("Escape", true);
  Frames(1);
  // The resume closes the menu, but the key is still down, so the next frame opens it again. Once
  // the key is released, the same call lasts.
  Between([&] { pause->ResumeBtn(); });
  Frames(1);
  EXPECT_TRUE(pause->PauseMenu->Enabled());
  EXPECT_DOUBLE_EQ(Scale(), 0.001);
  engine.GetInput().SetKey("Escape", false);
  Frames(1);
  Between([&] { pause->ResumeBtn(); });
  Frames(1);
  EXPECT_FALSE(pause->PauseMenu->Enabled());
}

TEST_F(PauseTest, RestartWhilePausedReloadsTheLevelAtFullSpeed) {
  Begin();
  Between([&] { pause->PauseBtn(); });
  Frames(10);
  LeaveBy(&game::Pause::RestartBtn, "demo");
  // The target has the same name as the scene being left, so LeaveBy's name checks would pass
  // without a reload. The second build is the proof.
  EXPECT_EQ(builds, 2);
  EXPECT_DOUBLE_EQ(Scale(), 1.0);
  EXPECT_TRUE(Logged("Interstitial ad is not ready yet."));
}

TEST_F(PauseTest, MenuAndYesLeaveForTheMainPanel) {
  for (auto op : {&game::Pause::MenuBtn, &game::Pause::YesBtn}) {
    // Every way out ends the scene, so each one gets its own engine and profile.
    PauseRun t;
    t.Begin();
    t.Between([&] { t.pause->PauseBtn(); });
    t.LeaveBy(op, "MainMenu");
    EXPECT_FALSE(game::endScreen::EndingBool);
    EXPECT_EQ(t.engine.GetLog().Count("Interstitial ad is not ready yet."), 1u);
  }
}

TEST_F(PauseTest, TheSkipCostsTwentyFiveHundredOnLevelsOneToNineteen) {
  const struct {
    int levelNumber, coins;
    // The pairs sit on the limits: 2500 coins are enough and 2499 are not, and level 19 can be
    // skipped while 20 cannot, even with 5000 coins.
    bool skips;
  } cases[] = {{7, 3000, true},  {19, 2500, true},  {7, 2499, false}, {20, 5000, false},
               {0, 5000, false}, {25, 5000, false}, {-3, 5000, false}};  // stored outside 0..20: the scene plays level
                                                                         // 20 or the free mode
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelNumber) + ", coins " + std::to_string(c.coins));
    PauseRun t(c.levelNumber, c.coins);
    // EndingBool is static and outlives each run's engine, so it is cleared to keep one case from
    // affecting the next.
    game::endScreen::EndingBool = false;
    t.Begin();
    t.Between([&] { t.pause->PauseBtn(); });
    if (c.skips) {
      t.LeaveBy(&game::Pause::SkipBtn, "MainMenu");
      EXPECT_EQ(t.Profile().GetInt(ProfileKeys::coins), c.coins - 2500);
      EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), c.levelNumber + 1);
      // The menu took EndingBool at its creation and opened on the level list.
      EXPECT_FALSE(game::endScreen::EndingBool);
      ASSERT_TRUE(t.engine.FindByPath("MainMenu/Level"));
      EXPECT_TRUE(t.engine.FindByPath("MainMenu/Level")->ActiveSelf());
    } else {
      t.Between([&] { t.pause->SkipBtn(); });
      t.Seconds(1.0);
      ASSERT_EQ(t.Scene(), "demo");  // the pause menu below is the level scene's
      // The scale tells a refusal from an exit still waiting, because every way out sets it to 1.0
      // immediately.
      EXPECT_DOUBLE_EQ(t.Scale(), 0.001);
      EXPECT_TRUE(t.pause->PauseMenu->Enabled());
      EXPECT_EQ(t.Profile().GetInt(ProfileKeys::coins), c.coins);
      EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), c.levelNumber);
      EXPECT_FALSE(game::endScreen::EndingBool);
      EXPECT_FALSE(t.Logged("Interstitial ad is not ready yet."));
    }
  }
}

TEST_F(PauseTest, SkipLevelIsShownOnLevelsOneToNineteenOnly) {
  const struct {
    int levelNumber;
    bool shown;
  } cases[] = {{1, true}, {19, true}, {20, false}, {0, false}, {25, false}, {-3, false}};
  for (const auto& c : cases) {
    // With 9000 coins the price is covered in every case, so only the level number decides whether
    // the button shows.
    PauseRun t(c.levelNumber, 9000);
    t.Begin();
    EXPECT_EQ(t.pause->skipButton->ActiveSelf(), c.shown) << c.levelNumber;
  }
}

TEST_F(PauseTest, ASecondSkipBeforeTheChangeDoesNothingAndTheNextVisitSkipsAgain) {
  // 6000 coins would pay for two skips, so a double charge would show as 1000 and level 9 instead
  // of 3500 and level 8.
  PauseRun t(7, 6000);
  t.Begin();
  t.Between([&] { t.pause->PauseBtn(); });
  t.Between([&] { t.pause->SkipBtn(); });
  t.Frames(2);
  t.Between([&] { t.pause->SkipBtn(); });  // within the 0.1 s before the menu loads
  EXPECT_GT(t.ScaledSecondsUntilScene("MainMenu", 1.0), 0.0);
  EXPECT_EQ(t.Profile().GetInt(ProfileKeys::coins), 3500);
  EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), 8);
  EXPECT_EQ(t.engine.GetLog().Count("Interstitial ad is not ready yet."), 1u);

  // The reload builds a new Pause, so the block on a second skip must not carry over: 3500 becomes
  // 1000 and level 8 becomes 9.
  t.engine.GetScenes().Load("demo");
  t.Frames(2);
  ASSERT_EQ(t.builds, 2);
  t.Between([&] { t.pause->SkipBtn(); });
  EXPECT_GT(t.ScaledSecondsUntilScene("MainMenu", 1.0), 0.0);
  EXPECT_EQ(t.Profile().GetInt(ProfileKeys::coins), 1000);
  EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), 9);
}

TEST_F(PauseTest, TheBannerShowsForTheLevelAndHidesAtTheChange) {
  Begin();
  Between([] { game::BannerViewController::instance->LoadAd(0); });
  Seconds(2.0);
  engine.GetScenes().Load("demo");  // the level again, now that the banner has a view
  // Earlier scenes and loads may already have made calls, so the checks compare against counts
  // taken just before each step.
  const int shows = CallsOf(AdCallKind::Show, game::kBannerAdUnitId);
  Frames(2);
  EXPECT_EQ(CallsOf(AdCallKind::Show, game::kBannerAdUnitId), shows + 1);
  const int hides = CallsOf(AdCallKind::Hide, game::kBannerAdUnitId);
  LeaveBy(&game::Pause::MenuBtn, "MainMenu");
  EXPECT_EQ(CallsOf(AdCallKind::Hide, game::kBannerAdUnitId), hides + 1);
}

}  // namespace
