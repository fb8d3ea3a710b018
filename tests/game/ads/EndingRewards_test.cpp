// The end screen's reward meter on the win panel and its skip by ad on the lose panel, tapped
// as a player would, with the needle held where each case needs it.
#include <gmock/gmock.h>

#include <set>
#include <string>

#include "game/ads/MeterScript.h"
#include "game/level/Player.h"
#include "game/scenes/NeedleSwing.h"
#include "tests/game/ads/RewardFixture.h"

namespace reward_test {
namespace {

using ::testing::ElementsAreArray;

// Starts the "Ending" scene from a win or a loss, claims from the win panel's meter or skips from
// the lose panel, and checks coins, level, notices and loads. An interstitial pays as it opens; a
// rewarded ad pays when its reward arrives, from the zone the needle is in by then. Tests that
// expect a certain sum therefore pin the needle with Hold or HoldAt. Player::winlose is static, so
// each test sets it before the scene starts instead of relying on the last value.
const std::string kMeter = "endScreen/Canvas/winpanel/Meter";
const std::string kLose = "endScreen/Canvas/losepanel";
/// seconds into "Ending" by which the result panel shows and every tier has loaded
constexpr double kResultAndAds = 7.0;

class EndingRewardsTest : public ::testing::Test, public Rewards {
 protected:
  /// "Ending" after a win (or a loss) of level LEVELNUMBER in mode MODES, its panel up and the
  /// tiers in READY loaded.
  void Begin(bool won, Ready ready, int levelNumber = 7, int modes = 0) {
    // Outcome, level and mode are written before StartLoaded, because the scene runs and picks its
    // panel during that call.
    game::Player::winlose = won ? 1 : 0;
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::Modes, modes);
    StartLoaded("Ending", ready);
    Frames(1);
  }
  game::MeterScript& Meter() { return *At(kMeter).GetComponent<game::MeterScript>(); }
  // Positions are in the units ZoneOf takes. The needle is moved between frames, so run a frame
  // before reading Needlevalue or the label.
  void Hold(float v) {
    Between([&] { At(kMeter + "/needle").GetComponent<game::NeedleSwing>()->HoldAt(v); });
  }
};

TEST_F(EndingRewardsTest, TheNeedleSweepsAllFourZonesAndTheLabelFollowsIt) {
  Begin(true, kNone);
  std::set<int> zones;
  std::set<std::string> labels;
  for (int frame = 0; frame < 150; ++frame) {  // one full swing of 2.4 s
    Frames(1);
    // On an edge ZoneOf returns nothing and the label keeps its last text, so the two are compared
    // only inside a zone.
    if (const auto zone = game::MeterScript::ZoneOf(Meter().Needlevalue)) {
      zones.insert(zone->coins);
      EXPECT_EQ(TextAt(kMeter + "/CoinMultiply"), zone->text);
    }
    // Gathered on edge frames too, so a blank or unknown text would appear as a fifth label.
    labels.insert(TextAt(kMeter + "/CoinMultiply"));
  }
  EXPECT_EQ(zones, (std::set<int>{3000, 4500, 6000, 7500}));
  EXPECT_EQ(labels, (std::set<std::string>{"3000 COINS", "4500 COINS", "6000 COINS", "7500 COINS"}));
}

TEST_F(EndingRewardsTest, EachZonePaysItsCoinsAndEdgesAndBeyondPayNothingAndLeaveTheLabel) {
  Begin(true, kNone);
  // The zones meet at 0.35, 0 and -0.35 and end at 0.7 and -0.7, and those borders belong to no
  // zone: 0.2 pays 4500, 0.35 pays nothing. Each multiple is worth 1500 coins, so 2X pays 3000 and
  // 5X pays 7500.
  const struct {
    float v;
    int coins;  // 0: outside every zone
    const char* line;
  } cases[] = {{0.5f, 3000, "Rewarding user with 2X"},
               {0.2f, 4500, "Rewarding user with 3X"},
               {-0.2f, 6000, "Rewarding user with 4X"},
               {-0.5f, 7500, "Rewarding user with 5X"},
               {0.35f, 0, ""},
               {0.0f, 0, ""},
               {-0.35f, 0, ""},
               {0.75f, 0, ""},
               {0.7f, 0, ""},
               {-0.7f, 0, ""},
               {-0.9f, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    // Puts "4500 COINS" on the label and lets a frame draw it, so a case outside the zones can
    // show that the text was left alone.
    Hold(0.2f);
    Frames(1);
    Hold(c.v);
    // Marked after the hold and before the three frames, so the count of four holds exactly those
    // frames and the click.
    Mark();
    Frames(3);
    // Coins add up over the cases, so each one checks the difference and not the balance.
    const int before = Coins();
    Between([&] { Meter().OnRewardButtonClick(); });
    EXPECT_FLOAT_EQ(Meter().Needlevalue, c.v);
    EXPECT_EQ(Coins() - before, c.coins);
    if (c.coins) {
      EXPECT_EQ(engine.GetLog().Count(c.line, logMark), 4u);  // three frames and the payment
      EXPECT_EQ(TextAt(kMeter + "/CoinMultiply"), std::to_string(c.coins) + " COINS");
    } else {
      EXPECT_FALSE(engine.GetLog().ContainsPrefix("Rewarding user", logMark));
      EXPECT_EQ(TextAt(kMeter + "/CoinMultiply"), "4500 COINS");
    }
  }
}

TEST_F(EndingRewardsTest, AnInterstitialPaysAsItOpensFromTheZoneAtThePress) {
  Begin(true, {false, false, true, false});
  Hold(0.5f);
  Frames(1);
  Mark();
  ASSERT_TRUE(Tap(kMeter + "/RewardBtn"));
  // The notice is already up at the press, while the coins are still 0 until the opening is
  // reported.
  EXPECT_EQ(TextAt(kMeter + "/NointernetAccess"), "Reward Granted");
  EXPECT_TRUE(Shown(kMeter + "/NointernetAccess"));
  EXPECT_EQ(OnScreen(), game::kInterstitialHighAdUnitId);
  EXPECT_EQ(Coins(), 0);
  Frames(2);  // the opening comes in the next frame; the needle stands still behind the ad
  EXPECT_TRUE(LoggedSinceMark("Rewarding user with 2X"));
  EXPECT_EQ(Coins(), 3000);
  // The two rewarded tiers were not ready at the press, so the flow asks for them again.
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray(Ids({game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId})));
  network->Close(true);
  Frames(1);
  EXPECT_EQ(Coins(), 3000);
}

TEST_F(EndingRewardsTest, ARewardedAdPaysTheZoneUnderTheNeedleWhenItsRewardArrives) {
  Begin(true, {true, true, true, true});
  Hold(-0.5f);
  Frames(1);
  ASSERT_TRUE(Tap(kMeter + "/RewardBtn"));
  EXPECT_EQ(OnScreen(), game::kRewardedHighAdUnitId);
  EXPECT_EQ(Coins(), 0);
  // The needle moves while the ad is up: -0.5 at the press would pay 7500, but 0.2 at the reward
  // pays 4500.
  Hold(0.2f);
  network->Close(true);
  Frames(1);
  EXPECT_EQ(Coins(), 4500);
}

TEST_F(EndingRewardsTest, ARewardedAdClosedBeforeItsRewardPaysNothingAndSaysSo) {
  Begin(true, {true, false, false, false});
  Hold(0.2f);
  ASSERT_TRUE(Tap(kMeter + "/RewardBtn"));
  Frames(1);
  EXPECT_EQ(TextAt(kMeter + "/NointernetAccess"), "Reward Granted");
  // Closes the ad without its reward, which replaces the early "Reward Granted" notice with "No
  // Reward".
  network->Close(false);
  Frames(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(TextAt(kMeter + "/NointernetAccess"), "No Reward");
  EXPECT_TRUE(Shown(kMeter + "/RewardBtn")) << "nothing was paid: the claim may be tried again";
}

TEST(EndingRewards, OneClaimPaysPerMeterAndItsButtonGoesWhileTheDeclineStillWorks) {
  const struct {
    const char* what;
    Ready ready;
    std::string shown;
  } cases[] = {
      {"interstitials, paid as they open", {false, false, true, true}, std::string(game::kInterstitialHighAdUnitId)},
      {"rewarded ads, paid at their reward", {true, true, true, true}, std::string(game::kRewardedHighAdUnitId)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewards run;
    game::Player::winlose = 1;
    run.StartLoaded("Ending", c.ready);
    run.Frames(1);
    run.Between([&] { run.At(kMeter + "/needle").GetComponent<game::NeedleSwing>()->HoldAt(-0.5f); });
    run.Frames(1);
    run.Mark();
    // Three claims, each ad watched to its end, as a player tapping CLAIM whenever it shows.
    int claims = 0;
    for (int i = 0; i < 3; ++i) {
      // Counts the rounds in which a player could really press CLAIM; the tap's own result is
      // ignored, since the button is gone after the first round.
      if (run.TopmostAtCentre(kMeter + "/RewardBtn")) ++claims;
      run.Tap(kMeter + "/RewardBtn");
      run.Frames(1);
      EXPECT_EQ(run.OnScreen(), i == 0 ? c.shown : "");
      run.network->Close(true);
      run.Frames(1);
      run.Seconds(2.0);  // the shown tier reloads
    }
    EXPECT_EQ(claims, 1);
    // 7500 is one payment at -0.5; three would have made 22500.
    EXPECT_EQ(run.Coins(), 7500);
    EXPECT_FALSE(run.Shown(kMeter + "/RewardBtn"));
    // Calls the claim past its hidden button, to show that the script itself refuses a second one.
    run.Between([&] { run.engine.FindFirstObjectOfType<game::MeterScript>()->CoinsRewarded(); });
    run.Frames(1);
    EXPECT_EQ(run.OnScreen(), "") << "a claim after the paid one shows no ad";
    // Outlasts the ten seconds before the decline button shows.
    run.Seconds(10.0);
    ASSERT_TRUE(run.Tap(kMeter + "/NoThanksBtn"));
    EXPECT_FALSE(run.Shown(kMeter));
  }
}

TEST_F(EndingRewardsTest, NoAdReadySaysNoInternetAndPaysNothing) {
  Begin(true, kNone);
  Hold(0.2f);
  ASSERT_TRUE(Tap(kMeter + "/RewardBtn"));
  EXPECT_EQ(TextAt(kMeter + "/NointernetAccess"), "No Internet Access");
  EXPECT_EQ(Coins(), 0);
}

TEST_F(EndingRewardsTest, TheDeclineButtonShowsTenSecondsAfterTheMeterAndPutsTheMeterAway) {
  game::Player::winlose = 1;
  Start("Ending");
  Seconds(5.0);
  Frames(2);  // the win panel is up and the meter has had its first frame
  ASSERT_TRUE(Shown(kMeter));
  EXPECT_FALSE(Shown(kMeter + "/NointernetAccess"));
  // 9.9 s and then 0.2 s more fall on either side of the ten-second mark, counted from the meter's
  // first frame.
  Seconds(9.9);
  EXPECT_FALSE(Shown(kMeter + "/NoThanksBtn"));
  Seconds(0.2);
  ASSERT_TRUE(Tap(kMeter + "/NoThanksBtn"));
  EXPECT_FALSE(Shown(kMeter));
  EXPECT_TRUE(Shown("endScreen/Canvas/winpanel/NextLevelBtn"));
}

TEST_F(EndingRewardsTest, TheSkipWithOnlyInterstitialHighAdvancesTheLevelAndLeavesForTheMenu) {
  Begin(false, {false, false, true, false}, 7);
  ASSERT_TRUE(Shown(kLose + "/skipAd"));
  EXPECT_FALSE(Shown(kLose + "/NointernetAccess"));
  Mark();
  ASSERT_TRUE(Tap(kLose + "/skipAd"));
  // If both taps counted, the level would end at 9 instead of 8.
  ASSERT_TRUE(Tap(kLose + "/skipAd"));  // a double tap, before the ad covers the game
  EXPECT_EQ(TextAt(kLose + "/NointernetAccess"), "Next Level Opened");
  EXPECT_EQ(OnScreen(), game::kInterstitialHighAdUnitId);
  // The level waits for the opening, just as coins do, so a show that has not opened yet moves
  // nothing.
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 7);
  Frames(1);  // the network reports the opening, the ad still up
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 8);
  EXPECT_TRUE(game::endScreen::EndingBool);
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray(Ids({game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId})));
  // The level has already advanced; the menu loads once the ad is out of the way.
  network->Close(true);
  Frames(2);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 8);
}

TEST_F(EndingRewardsTest, TheSkipWithNoAdSaysNoInternetAndTheSceneStays) {
  Begin(false, kNone, 7);
  ASSERT_TRUE(Tap(kLose + "/skipAd"));
  EXPECT_EQ(TextAt(kLose + "/NointernetAccess"), "No Internet Access");
  Frames(2);
  EXPECT_EQ(Scene(), "Ending");
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 7);
}

TEST(EndingRewards, TheSkipOfferIsHiddenInTheFreeModesOnly) {
  // Mode 0 is the level mode, where there is a next level to skip to; 1 and 2 are the free modes.
  // A new Rewards per mode keeps the profiles apart.
  for (int modes : {0, 1, 2}) {
    Rewards run;
    game::Player::winlose = 0;
    run.Profile().SetInt(ProfileKeys::Modes, modes);
    run.Start("Ending");
    run.Seconds(5.0);
    run.Frames(2);
    EXPECT_EQ(run.Shown(kLose + "/skipAd"), modes == 0) << modes;
  }
}

}  // namespace
}  // namespace reward_test
