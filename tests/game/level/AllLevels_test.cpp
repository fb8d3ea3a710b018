// Every level played by the autopilot on the real level scene, from its start to the end screen:
// won in time with the cargo aboard, paid, and reported. Prints each level's time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/autopilot/Autopilot.h"
#include "game/content/LevelData.h"
#include "game/level/loser.h"
#include "game/scenes/Demo.h"
#include "tests/game/level/LevelFixture.h"

namespace {

constexpr double kWinWithin = 300.0;  ///< seconds: the countdown
constexpr int kStartCoins = 100;

class AllLevels : public ::testing::TestWithParam<int> {};

TEST_P(AllLevels, TheAutopilotWinsWithTheCargoAboardAndTheEndScreenReportsIt) {
  const int level = GetParam();
  engine::ads::SimulatedAdSettings ads;
  ads.autoClose = 5.0;  // as --autopilot sets it: nobody is there to close the interstitial
  level_test::Harness run(ads);
  run.AddDemo(game::BuildDemo);
  game::Autopilot::Install(run.engine).SetOn(true);
  run.Profile().SetInt(ProfileKeys::LevelNumber, level);
  run.Profile().SetInt(ProfileKeys::coins, kStartCoins);
  run.Start("demo");

  double won = -1.0;
  for (int frame = 0; frame < static_cast<int>(kWinWithin / level_test::kFrame); ++frame) {
    run.Frames(1);
    engine::GameObject* panel = run.engine.FindByPath("Canvas/WinPanel");
    if (panel && panel->ActiveSelf()) {
      won = run.engine.GetTime().Now();
      break;
    }
  }
  ASSERT_GT(won, 0.0) << "level " << level << " not won within " << kWinWithin << " s";
  std::printf("level %2d won in %6.1f s\n", level, won);
  auto* cargo = run.engine.FindFirstObjectOfType<game::loser>();
  ASSERT_NE(cargo, nullptr);
  EXPECT_FALSE(cargo->Ads) << "the cargo fell off on the way";

  // 3 s of win panel, the interstitial for its 5 s, then 0.2 s to the end screen.
  run.Seconds(8.3);
  EXPECT_EQ(run.Scene(), "Ending");
  EXPECT_EQ(game::Player::winlose, 1);
  const bool paid = level < game::kLevelCount;
  EXPECT_EQ(run.Profile().GetInt(ProfileKeys::coins), kStartCoins + (paid ? 1500 : 0));
  EXPECT_EQ(run.Profile().GetInt(ProfileKeys::LevelNumber), paid ? level + 1 : level);

  run.Seconds(5.1);
  engine::GameObject* panel = run.engine.FindByPath("endScreen/Canvas/winpanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveInHierarchy());
  ASSERT_EQ(run.analytics->Events().size(), 1u);
  EXPECT_EQ(run.analytics->Events()[0].event, "Level_Number");
  EXPECT_EQ(run.analytics->Events()[0].parameter, "Success");
  EXPECT_EQ(run.analytics->Events()[0].value, paid ? level + 1 : level);
}

INSTANTIATE_TEST_SUITE_P(Levels, AllLevels, ::testing::Range(1, game::kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
