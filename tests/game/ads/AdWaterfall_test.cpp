// The waterfall's choice of ad, the reloads of the slots it passed over, and when each action runs.
#include "game/ads/AdWaterfall.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdUnitIds.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// How a tier stands when the flow asks: ready, empty, or holding an ad that cannot be shown.
enum class Tier { Ready, Empty, Stale };

// One row of the waterfall table: the state each of the four slots is put in before ShowAd, then
// what must follow from it. The tiers are tried in the order rewarded High, rewarded Low,
// interstitial High, interstitial Low, and the first Ready one must be shown.
struct WaterfallCase {
  const char* name;
  Tier rewardedHigh, rewardedLow, interstitialHigh, interstitialLow;
  std::optional<std::string_view> shown;  // ad unit on screen; none: no ad
  std::string_view line;
  std::vector<std::string_view> reloads;  // in order
  std::string_view rewardStart;           // the reward callback's line; empty for interstitials
  /// the waterfall leaves AdLoadedStatus alone; only a rewarded reload that destroys a held
  /// ad switches the rewarded slot's indicator off
  bool rewardedStatusStaysOn;
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const WaterfallCase& c, std::ostream* os) { *os << c.name; }

// Also the fixture of the two TEST_F tests at the end of the file. Those run without a parameter,
// so they must not call GetParam().
class AdWaterfallTest : public AdSlotsTest, public ::testing::WithParamInterface<WaterfallCase> {
 protected:
  // Ready leaves the loaded ad as it is. Empty drops the slot's pointer, while Stale destroys the
  // ad but keeps the pointer, so the slot still holds something that a reload has to clear away.
  // Stale dereferences FIELD, so the slot must have loaded first.
  void Put(std::shared_ptr<engine::ads::FullScreenAd>& field, Tier tier) {
    if (tier == Tier::Empty) field.reset();
    if (tier == Tier::Stale) field->Destroy();
  }
};

TEST_P(AdWaterfallTest, ShowsTheFirstReadyAdAndReloadsOnlyTheSlotsBeforeIt) {
  const WaterfallCase& c = GetParam();
  Start();
  // 400 frames are about 6.67 s, just past the 6.5 s (5 s delay plus 1.5 s latency) that the last
  // loads need. Put relies on all four slots being filled by then.
  Frames(kAllLoaded);
  auto& rewardedStatus = engine.CreateObject("RewardedStatus");
  auto& interstitialStatus = engine.CreateObject("InterstitialStatus");
  // Attached only after the loads are done, so that just the waterfall and its reloads can change
  // the indicators.
  Rewarded().AdLoadedStatus = &rewardedStatus;
  Interstitial().AdLoadedStatus = &interstitialStatus;
  Put(Rewarded()._rewardedAdHigh, c.rewardedHigh);
  Put(Rewarded()._rewardedAdLow, c.rewardedLow);
  Put(Interstitial()._interstitialAdHigh, c.interstitialHigh);
  Put(Interstitial()._interstitialAdLow, c.interstitialLow);
  // Comes after the slots are arranged, so that every load and line counted below stems from the
  // ShowAd call.
  Mark();

  // Each action notes what had happened by the time it ran.
  std::vector<std::string> trace;
  // Builds an action that composes its text when it runs, not here, so the load count and the
  // screen state are those of that moment. WHAT is captured by copy because the parameter is gone
  // once note returns; the rest outlives the call and is captured by reference.
  auto note = [&](std::string what) {
    return [&, what] {
      trace.push_back(what + (network->OnScreen() ? " on screen" : "") + " after " +
                      std::to_string(LoadsSinceMark().size()) + " loads");
    };
  };
  // The actions are filled by position: before the show, reward, reward callback, no ad, no
  // reward.
  game::AdFlowActions actions{note("before-show"), note("reward"), note("reward-callback"), note("no-ad"),
                              note("no-reward")};
  Between([&] { game::AdWaterfall::ShowAd(actions); });

  if (c.shown) {
    ASSERT_TRUE(network->OnScreen());
    EXPECT_EQ(network->OnScreen()->unitId, *c.shown);
    EXPECT_TRUE(engine.GetLog().ContainsInOrder({std::string(c.line)}, logMark));
    // Without "on screen" and with 0 loads, this proves that before-show ran ahead of both the
    // show and the reloads. The reward is not in the trace yet, although the ad is already up.
    EXPECT_THAT(trace, ElementsAreArray({"before-show after 0 loads"}));
    // The reward waits for the network's word that the ad opened, which comes under the ad.
    Frames(1);
    // The reloads were requested in the same call as the show, so the reward sees them all: with
    // RewardedHighStale one slot was passed over, which gives "reward on screen after 1 loads".
    EXPECT_THAT(trace, ElementsAreArray({std::string("before-show after 0 loads"),
                                         "reward on screen after " + std::to_string(c.reloads.size()) + " loads"}));
  } else {
    EXPECT_FALSE(network->OnScreen());
    EXPECT_TRUE(LoggedError(c.line));
    // The no-ad action runs before the reloads: NothingReady requests four loads, yet the action
    // still counts 0.
    EXPECT_THAT(trace, ElementsAreArray({"no-ad after 0 loads"}));
  }
  std::vector<std::string> reloads(c.reloads.begin(), c.reloads.end());
  // The order counts too, and an empty list demands that nothing was loaded, as in AllReady, where
  // no slot was passed over.
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray(reloads));
  EXPECT_EQ(rewardedStatus.ActiveSelf(), c.rewardedStatusStaysOn);
  // Holds even where a stale interstitial is reloaded, as in OnlyInterstitialLowReady; only the
  // rewarded slot's indicator reacts to that.
  EXPECT_TRUE(interstitialStatus.ActiveSelf());
  if (!c.shown) return;

  // Watched to the end: a rewarded ad's callback line and action; then the shown tier reloads itself.
  trace.clear();
  // Restarts the load count, so that "after 0 loads" below means that the callback ran before the
  // shown tier's own reload.
  Mark();
  network->Close(true);
  Frames(1);
  // An interstitial gave its reward on opening, so its close adds no action and no rewarded line.
  if (c.rewardStart.empty()) {
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_FALSE(LoggedPrefix("Rewarded Ad"));
  } else {
    EXPECT_TRUE(engine.GetLog().ContainsInOrder({std::string(c.rewardStart)}, logMark));
    EXPECT_THAT(trace, ElementsAreArray({"reward-callback after 0 loads"}));
  }
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray({Id(*c.shown)}));
}

// From case to case the first ready tier moves one step down, so the expected reloads grow from
// none to all four. The last argument makes the case name part of the test's name, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdWaterfallTest,
    ::testing::Values(WaterfallCase{"AllReady",
                                    Tier::Ready,
                                    Tier::Ready,
                                    Tier::Ready,
                                    Tier::Ready,
                                    game::kRewardedHighAdUnitId,
                                    "Showing rewarded ad High.",
                                    {},
                                    "Rewarded Ad High Start",
                                    true},
                      WaterfallCase{"RewardedHighStale",
                                    Tier::Stale,
                                    Tier::Ready,
                                    Tier::Ready,
                                    Tier::Ready,
                                    game::kRewardedLowAdUnitId,
                                    "Showing rewarded ad Low.",
                                    {game::kRewardedHighAdUnitId},
                                    "Rewarded Ad Low Start",
                                    false},
                      WaterfallCase{"OnlyInterstitialsReady",
                                    Tier::Empty,
                                    Tier::Stale,
                                    Tier::Ready,
                                    Tier::Ready,
                                    game::kInterstitialHighAdUnitId,
                                    "Showing interstitial ad High.",
                                    {game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId},
                                    "",
                                    false},
                      WaterfallCase{
                          "OnlyInterstitialLowReady",
                          Tier::Empty,
                          Tier::Empty,
                          Tier::Stale,
                          Tier::Ready,
                          game::kInterstitialLowAdUnitId,
                          "Showing interstitial ad Low.",
                          {game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId, game::kInterstitialHighAdUnitId},
                          "",
                          true},
                      WaterfallCase{"NothingReady",
                                    Tier::Stale,
                                    Tier::Empty,
                                    Tier::Empty,
                                    Tier::Stale,
                                    std::nullopt,
                                    "Rewarded ad is not ready yet.",
                                    {game::kRewardedHighAdUnitId, game::kRewardedLowAdUnitId,
                                     game::kInterstitialHighAdUnitId, game::kInterstitialLowAdUnitId},
                                    "",
                                    false}),
    [](const ::testing::TestParamInfo<WaterfallCase>& info) { return std::string(info.param.name); });

/// A waterfall call made while a full-screen ad is already up, after FIRST put it there.
struct OverShownCase {
  const char* name;
  std::function<void(const game::AdFlowActions&)> first;
  std::string_view shown;
  std::vector<std::string> lines;  // all that is written, the first call's lines included
  int rewards;                     // reward actions run
};

void PrintTo(const OverShownCase& c, std::ostream* os) { *os << c.name; }

class AdWaterfallOverShownTest : public AdSlotsTest, public ::testing::WithParamInterface<OverShownCase> {};

// ShowAd is called twice over the first ad: once before any frame has run, while its opening is
// still pending, and once after it has opened. Neither call may add a line, a reward, a load or a
// destroy.
TEST_P(AdWaterfallOverShownTest, DoesNothingAndWritesNoLine) {
  const OverShownCase& c = GetParam();
  Start();
  Frames(kAllLoaded);
  Mark();
  int rewards = 0;
  int callbacks = 0;
  // Only the reward and its callback are counted; the other three actions stay unset. In
  // OverAnInterstitial the first call ignores these actions, so any count above 0 would come from
  // the waterfall.
  game::AdFlowActions actions{{}, [&] { ++rewards; }, [&] { ++callbacks; }, {}, {}};
  Between([&] {
    c.first(actions);
    game::AdWaterfall::ShowAd(actions);
  });
  Frames(1);
  Between([&] { game::AdWaterfall::ShowAd(actions); });  // the ad has opened and is up

  ASSERT_TRUE(network->OnScreen());
  EXPECT_EQ(network->OnScreen()->unitId, c.shown);
  // Compares the whole list, so one extra line fails the test: DoubleTap makes three ShowAd calls
  // and expects a single line.
  EXPECT_EQ(LinesSinceMark(), c.lines);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_THAT(LoadsSinceMark(), IsEmpty());
  EXPECT_THAT(CallsSinceMark(engine::ads::AdCallKind::Destroy), IsEmpty());

  // The ad on screen is still the slot's: its close reloads its own tier, once.
  network->Close(true);
  Frames(1);
  EXPECT_EQ(callbacks, c.rewards);
  // Still counted from the mark at the start, so this also rules out a load made earlier.
  EXPECT_THAT(LoadsSinceMark(), ElementsAreArray({Id(c.shown)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdWaterfallOverShownTest,
    ::testing::Values(OverShownCase{"DoubleTap",
                                    [](const game::AdFlowActions& a) { game::AdWaterfall::ShowAd(a); },
                                    game::kRewardedHighAdUnitId,
                                    {"Showing rewarded ad High."},
                                    1},
                      OverShownCase{
                          "OverAnInterstitial",
                          [](const game::AdFlowActions&) { game::InterstitialAdController::instance->ShowAd(); },
                          game::kInterstitialHighAdUnitId,
                          {"Showing interstitial ad High."},
                          0}),
    [](const ::testing::TestParamInfo<OverShownCase>& info) { return std::string(info.param.name); });

/// Calls made before the first call's show has opened or failed to open, and its outcome.
struct OutcomeCase {
  const char* name;
  bool failsToOpen;
  bool watchedToEnd;                 // how the ad that opened is closed
  std::vector<std::string> actions;  // the actions run, in order, by the end
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class AdWaterfallOutcomeTest : public AdSlotsTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Presses four times before the outcome is known, then lets one frame deliver it. The actions
// gather in one list to the end, so the final comparison checks their order and that none ran
// twice.
TEST_P(AdWaterfallOutcomeTest, TheShowsOutcomeDecidesTheActionsAndCallsBeforeItDoNothing) {
  const OutcomeCase& c = GetParam();
  Start();
  Frames(kAllLoaded);
  // Must be set before the first press. It affects one show only, which is why the later press in
  // the failing case can open an ad.
  if (c.failsToOpen) network->FailNextShow(engine::ads::FullScreenFormat::Rewarded, "Ad server timed out.");
  Mark();
  std::vector<std::string> actions;
  auto note = [&](std::string what) { return [&, what] { actions.push_back(what); }; };
  const game::AdFlowActions flow{note("before-show"), note("reward"), note("reward-callback"), note("no-ad"),
                                 note("no-reward")};
  // Four presses in one frame: the first shows, the others find its outcome still to come.
  Between([&] {
    for (int i = 0; i < 4; ++i) game::AdWaterfall::ShowAd(flow);
  });
  EXPECT_EQ(LinesSinceMark(), std::vector<std::string>{"Showing rewarded ad High."});
  EXPECT_THAT(actions, ElementsAreArray({"before-show"}));
  EXPECT_EQ(CallsSinceMark(engine::ads::AdCallKind::Show).size(), 1u);
  // A pending show does not count as a slot passed over, so the extra presses neither move on to
  // the Low tier nor reload High.
  EXPECT_THAT(LoadsSinceMark(), IsEmpty());

  Frames(1);
  if (c.failsToOpen) {
    EXPECT_FALSE(network->OnScreen());
    EXPECT_TRUE(LoggedError("Rewarded ad failed to open full screen content with error : Ad server timed out."));
    EXPECT_THAT(LoadsSinceMark(), ElementsAreArray({Id(game::kRewardedHighAdUnitId)}));
    // The outcome is in: the next press shows the next ready tier.
    Between([&] { game::AdWaterfall::ShowAd({}); });
    // High's reload was requested only a frame ago and takes 1.5 s, so Low is the first ready
    // tier. That press passes no actions and so leaves the recorded list alone.
    ASSERT_TRUE(network->OnScreen());
    EXPECT_EQ(network->OnScreen()->unitId, game::kRewardedLowAdUnitId);
  } else {
    ASSERT_TRUE(network->OnScreen());
  }
  network->Close(c.watchedToEnd);
  Frames(1);
  EXPECT_EQ(actions, c.actions);
}

// The reward hangs on the opening, not on watching: ClosedEarly runs both reward and no-reward. A
// failed opening runs no-ad even though before-show has already run.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdWaterfallOutcomeTest,
    ::testing::Values(OutcomeCase{"Watched", false, true, {"before-show", "reward", "reward-callback"}},
                      OutcomeCase{"ClosedEarly", false, false, {"before-show", "reward", "no-reward"}},
                      OutcomeCase{"FailsToOpen", true, true, {"before-show", "no-ad"}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Both rewarded slots are emptied so that the waterfall falls through to an interstitial. Its
// reward runs on opening, and closing it with false must add nothing.
TEST_F(AdWaterfallTest, AnInterstitialClosedEarlyHasPaidAndRunsNoNoRewardAction) {
  Start();
  Frames(kAllLoaded);
  Rewarded()._rewardedAdHigh.reset();
  Rewarded()._rewardedAdLow.reset();
  std::vector<std::string> actions;
  auto note = [&](std::string what) { return [&, what] { actions.push_back(what); }; };
  Between([&] {
    game::AdWaterfall::ShowAd({{}, note("reward"), note("reward-callback"), note("no-ad"), note("no-reward")});
  });
  Frames(1);
  network->Close(false);
  Frames(1);
  EXPECT_THAT(actions, ElementsAreArray({"reward"}));
}

// With every action unset, a rewarded ad still goes through show, opening and close; the
// callback's log line shows that the end was reached.
TEST_F(AdWaterfallTest, RunsWithoutActions) {
  Start();
  Frames(kAllLoaded);
  Between([] { game::AdWaterfall::ShowAd({}); });
  EXPECT_TRUE(network->OnScreen());
  network->Close(true);
  Frames(1);
  EXPECT_TRUE(engine.GetLog().Contains("Rewarded Ad High Start"));
}

}  // namespace
}  // namespace ads_test
