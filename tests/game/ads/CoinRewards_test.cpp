// The bonus ladder, its panel's one opening per run, and the two coin-for-ad buttons, in the
// menu's rewards built on a canvas of their own and tapped as a player would.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/ads/BonusScript.h"
#include "tests/game/ads/RewardFixture.h"

namespace reward_test {
namespace {

using ::testing::ElementsAreArray;

// Plays the rewards scene frame by frame and checks the profile, the labels, the log and the ad
// network's calls. With an ad ready, a tap only shows the ad; the coins come in the next frame,
// when the network reports the opening, so tests run a frame between the tap and the coin check.
// Stored Bonus values are written before Start, so that the scene is built from them. The panel's
// one opening per run is held in the static BonusScript::OpenBonus, which outlives a scene load.
const std::string kPanel = "Canvas/BonusPanel";

// Takes a zero-based index, while the objects are numbered from one: Step(0) is
// "Canvas/BonusPanel/Btn/Step1".
std::string Step(int i) { return kPanel + "/Btn/Step" + std::to_string(i + 1); }

class CoinRewardsTest : public ::testing::Test, public Rewards {
 protected:
  // Looked up at each call, so it finds the current object after a scene reload. The result is
  // dereferenced unchecked: the scene must have been started.
  game::BonusScript& Bonus() { return *engine.FindFirstObjectOfType<game::BonusScript>(); }
};

TEST_F(CoinRewardsTest, CollectsFromAFreshProfilePayTheLadderAndTheSeventhStepRepeats) {
  Start(kRewardsScene);
  Frames(1);
  for (const engine::LogLine& line : engine.GetLog().Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;  // every field wired, every stored value in range
  // Bonus is the index of the next step and stops at 6, so the eighth collect pays the seventh
  // step's 2500 again.
  const struct {
    int paid, bonusAfter;
  } collects[] = {{500, 1}, {700, 2}, {1000, 3}, {1500, 4}, {1800, 5}, {2000, 6}, {2500, 6}, {2500, 6}};
  int total = 0;
  for (const auto& c : collects) {
    total += c.paid;
    // Calls the collect handler directly, without a tap or an ad, so the payment is there at once.
    Between([&] { Bonus().CollectButton(); });
    EXPECT_EQ(Coins(), total);
    EXPECT_EQ(Profile().GetInt(ProfileKeys::Bonus), c.bonusAfter);
    EXPECT_EQ(TextAt(kPanel + "/CoinsTxt"), std::to_string(total));
  }
  // Pins the table itself: 500 + 700 + 1000 + 1500 + 1800 + 2000 + 2500 is 10000, and the repeated
  // step adds 2500.
  EXPECT_EQ(total, 10000 + 2500);
}

TEST(CoinRewards, AStoredBonusOutsideTheLadderPaysNothing) {
  // -1 and 7 lie just outside the valid 0..6. Each value gets its own Rewards, so no profile
  // carries over.
  for (int stored : {-1, 7, 1000}) {
    Rewards run;
    run.Profile().SetInt(ProfileKeys::Bonus, stored);
    // A balance other than zero tells "nothing paid" apart from "coins reset".
    run.Profile().SetInt(ProfileKeys::coins, 40);
    run.Start(kRewardsScene);
    run.Frames(1);
    run.Between([&] { run.engine.FindFirstObjectOfType<game::BonusScript>()->CollectButton(); });
    EXPECT_EQ(run.Coins(), 40) << stored;
    EXPECT_EQ(run.Profile().GetInt(ProfileKeys::Bonus), stored);
  }
}

TEST(CoinRewards, TheFirstFrameMarksCollectedStepsTheNextStepAndLockedSteps) {
  // With 3 stored, Available4 shows, locks 5 to 7 show, and steps 1 to 3 have neither mark. With
  // next at -1, no index equals it and every index is above it, so all the locks show and no step
  // can be pressed.
  const struct {
    int stored, next;
    bool reported;  // outside 0..6: one error line, no step marked (-1)
  } cases[] = {{0, 0, false}, {3, 3, false}, {6, 6, false}, {9, -1, true}, {-2, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Rewards run;
    run.Profile().SetInt(ProfileKeys::Bonus, c.stored);
    run.Start(kRewardsScene);
    run.Frames(1);
    for (int i = 0; i < game::BonusScript::kSteps; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(run.At(kPanel + "/Available/Available" + std::to_string(i + 1)).ActiveSelf(), i == c.next);
      EXPECT_EQ(run.At(kPanel + "/Lock/Lock" + std::to_string(i + 1)).ActiveSelf(), i > c.next);
      EXPECT_EQ(run.At(Step(i)).GetComponent<engine::Animator>()->Enabled(), i == c.next);
      EXPECT_EQ(run.At(Step(i)).GetComponent<engine::Button>()->interactable, i == c.next);
    }
    EXPECT_EQ(run.engine.GetLog().ContainsError("Profile key \"Bonus\" holds " + std::to_string(c.stored) +
                                                ", outside 0..6; using " + std::to_string(c.next) + "."),
              c.reported);
    // The bad value is reported but not overwritten in the profile.
    EXPECT_EQ(run.Profile().GetInt(ProfileKeys::Bonus), c.stored);
  }
}

TEST_F(CoinRewardsTest, ThePanelOpensByItselfOncePerRunAndOnlyWithAnAdReady) {
  Start(kRewardsScene);  // the slots' first loads are 5 s away: nothing is ready
  Frames(1);
  EXPECT_FALSE(Shown(kPanel));
  // An attempt with no ad ready leaves the flag down, so it does not use up the run's one opening.
  EXPECT_FALSE(game::BonusScript::OpenBonus);

  Seconds(kAllLoaded);
  // A fresh build of the scene gives the panel a new chance to open, now with the slots loaded.
  Between([&] { engine.GetScenes().Load(kRewardsScene); });
  Frames(2);
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_TRUE(game::BonusScript::OpenBonus);

  // The flag is still up from the opening before, so this build leaves the panel closed.
  Between([&] { engine.GetScenes().Load(kRewardsScene); });
  Frames(2);
  EXPECT_FALSE(Shown(kPanel));
}

TEST_F(CoinRewardsTest, AStepTappedOnTheOpenPanelCollectsOnceEvenOnADoubleTap) {
  StartLoaded(kRewardsScene, {true, true, true, true});
  Between([&] { engine.GetScenes().Load(kRewardsScene); });
  Frames(2);
  ASSERT_TRUE(Shown(kPanel));
  Mark();
  ASSERT_TRUE(Tap(Step(0)));
  ASSERT_TRUE(Tap(Step(3)));  // in the same frame, before the ad covers the game
  EXPECT_EQ(OnScreen(), game::kRewardedHighAdUnitId);
  // Showing the ad pays nothing yet; the coins wait for the network to report the opening.
  EXPECT_EQ(Coins(), 0);
  Frames(1);  // the network reports the opening, the ad still up
  EXPECT_EQ(OnScreen(), game::kRewardedHighAdUnitId);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::Bonus), 1);
  EXPECT_TRUE(LoadsSinceMark().empty());

  // Closing with the reward delivered runs the reward callback, which writes its log line after
  // the step has already been paid.
  network->Close(true);
  Frames(1);
  EXPECT_TRUE(LoggedSinceMark("Rewarded Ad High Start"));
  EXPECT_EQ(Coins(), 500);  // the callback pays nothing more
  ASSERT_TRUE(Tap(kPanel + "/CloseBtn"));
  EXPECT_FALSE(Shown(kPanel));
}

TEST(CoinRewards, FourPressesInOneFramePayOnceForAnAdThatOpensAndNothingWhenShowsFailToOpen) {
  const std::string kDouble = "Canvas/DoubleRewardAd/DoubleRewardBtn";
  const std::string kThousand = "Canvas/CoinsReward/CoinsRewardBtn";
  const struct {
    const char* what;
    std::string button;
    bool failsToOpen;  // every show
    int coins;
    int bonusAfter;
    const char* notice;  // the 3500-coin reward's, or none
  } cases[] = {
      {"3500 coins, the ad opens", kDouble, false, 3500, 0, "Reward Granted"},
      {"3500 coins, shows fail", kDouble, true, 0, 0, "No Internet Access"},
      {"1000 coins, the ad opens", kThousand, false, 1000, 0, nullptr},
      {"1000 coins, shows fail", kThousand, true, 0, 0, nullptr},
      {"a ladder step, the ad opens", Step(0), false, 500, 1, nullptr},
      {"a ladder step, shows fail", Step(0), true, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewards run;
    run.StartLoaded(kRewardsScene, {true, true, true, true});
    // The panel is opened for the ladder cases alone: when open it lies over the two strip
    // buttons, and their taps would not land.
    run.Between([&] { run.At(kPanel).SetActive(c.button == Step(0)); });
    // Set after StartLoaded, so the ads are loaded and it is their shows that fail. It is a
    // probability: 1.0 fails each show.
    run.network->Settings().failOpen = c.failsToOpen ? 1.0 : 0.0;
    run.Mark();
    // No frame runs between these taps, so none of the later three can know how the first show
    // ended.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(run.Tap(c.button));
    run.Frames(1);
    int shows = 0;
    for (const auto& call : run.network->CallsSince(run.network->Mark()))
      shows += call.kind == engine::ads::AdCallKind::Show;
    EXPECT_EQ(shows, 1) << "the other presses came before the first show's outcome";
    EXPECT_EQ(run.OnScreen().empty(), c.failsToOpen);
    run.network->Close(true);
    run.Frames(2);
    EXPECT_EQ(run.Coins(), c.coins);
    EXPECT_EQ(run.Profile().GetInt(ProfileKeys::Bonus), c.bonusAfter);
    if (c.notice) {
      EXPECT_EQ(run.TextAt("Canvas/DoubleRewardAd/NointernetAccess"), c.notice);
    }
  }
}

TEST_F(CoinRewardsTest, CoinsRewardWithOnlyInterstitialHighPaysAtOnceAndReloadsBothRewardedTiers) {
  // The flags stand for rewarded high, rewarded low, interstitial high and interstitial low, in
  // that order.
  StartLoaded(kRewardsScene, {false, false, true, false});
  // 250 already held plus the 1000 reward gives the 1250 expected below.
  Profile().SetInt(ProfileKeys::coins, 250);
  Mark();
  ASSERT_TRUE(Tap("Canvas/CoinsReward/CoinsRewardBtn"));
  Frames(1);  // the network reports the opening
  EXPECT_EQ(OnScreen(), game::kInterstitialHighAdUnitId);
  EXPECT_EQ(Coins(), 1250);
  EXPECT_EQ(TextAt("Canvas/CoinsTxt"), "1250");
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray(Ids({game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId})));
}

TEST_F(CoinRewardsTest, DoubleRewardSaysWhetherItPaid) {
  Start(kRewardsScene);
  Frames(1);
  const std::string notice = "Canvas/DoubleRewardAd/NointernetAccess";
  EXPECT_FALSE(Shown(notice));
  Seconds(kAllLoaded);

  // The scheduled first loads are over by now; emptying the slots before Mark means that the loads
  // counted below come from the tap.
  Leave(kNone);
  Mark();
  ASSERT_TRUE(Tap("Canvas/DoubleRewardAd/DoubleRewardBtn"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Shown(notice));
  EXPECT_EQ(TextAt(notice), "No Internet Access");
  EXPECT_TRUE(engine.GetLog().ContainsError("Rewarded ad is not ready yet.", logMark));
  EXPECT_THAT(LoadsSinceMark(),
              ElementsAreArray(Ids({game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId,
                                    game::kInterstitialHighAdUnitId, game::kInterstitialLowAdUnitId})));

  Seconds(2.0);  // the reloads complete
  // The failed press reloaded all four tiers, so all but rewarded low are dropped again to make
  // that tier the one shown.
  Leave({false, true, false, false});
  ASSERT_TRUE(Tap("Canvas/DoubleRewardAd/DoubleRewardBtn"));
  Frames(1);  // the network reports the opening
  EXPECT_EQ(OnScreen(), game::kRewardedLowAdUnitId);
  EXPECT_EQ(Coins(), 3500);
  EXPECT_EQ(TextAt(notice), "Reward Granted");
}

TEST_F(CoinRewardsTest, EveryButtonLiesOnTopAtItsCentreAndTheOpenPanelCoversTheStrip) {
  Start(kRewardsScene);
  Frames(1);
  const std::vector<std::string> strip = {"Canvas/CoinsReward/CoinsRewardBtn", "Canvas/DoubleRewardAd/DoubleRewardBtn"};
  for (const std::string& button : strip) EXPECT_TRUE(TopmostAtCentre(button)) << button;
  // Opened directly, as no ad is ready this early to make it open by itself.
  At(kPanel).SetActive(true);
  for (const std::string& button : strip) EXPECT_FALSE(TopmostAtCentre(button)) << button;
  for (int i = 0; i < game::BonusScript::kSteps; ++i) EXPECT_TRUE(TopmostAtCentre(Step(i))) << Step(i);
  EXPECT_TRUE(TopmostAtCentre(kPanel + "/CloseBtn"));
}

}  // namespace
}  // namespace reward_test
