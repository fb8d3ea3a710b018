// The game's ad commands for scenario scripts: they pass when the slots did what a line says,
// fail with what they found when not, and reject words they do not know before anything runs.
#include "game/ads/AdScenarioCommands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScenarioScript.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using Status = engine::ScenarioOutcome::Status;

// One row of the table: the script is parsed and run whole, and the outcome must have this status
// and contain this text.
struct ScriptCase {
  const char* name;
  std::string script;
  Status status;
  std::string message;  // found in the outcome's message
  // Last and defaulted so that rows leave it out; the two rows that pass false check what the
  // commands report when no slot instance is alive.
  bool slots = true;    // the slot host stands
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptCase; failures then print the row's name instead of its raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class AdScenarioCommandsTest : public AdSlotsTest, public ::testing::WithParamInterface<ScriptCase> {};

// Runs the row's script through a real runner on the fixture's engine. The Malformed rows have to
// get through ParseScript first: their status comes from Run, which is where an unknown slot word
// is turned down.
TEST_P(AdScenarioCommandsTest, Judges) {
  const ScriptCase& c = GetParam();
  if (c.slots) Start();
  engine::ScenarioRunner runner;
  // Both command sets go into the same runner before Run, so a script can mix the engine's words
  // with the game's.
  engine::ads::AddAdCommands(runner.Commands());
  game::AddAdScenarioCommands(runner.Commands());
  std::string error;
  auto script = engine::ParseScript(c.script, "case.scn", error);
  // Stops here on a parse error, because the script is dereferenced below.
  ASSERT_TRUE(script) << error;
  std::ostringstream out;
  engine::HeadlessHost host(engine, {});
  engine::ScenarioContext context(host, out);
  engine::ScenarioOutcome outcome = runner.Run(*script, context);
  EXPECT_EQ(outcome.status, c.status) << outcome.message;
  // A substring is enough, so a row can quote just the telling part: "found appopen" still matches
  // when more units follow it in the message.
  EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
}

// Several rows work as pairs. LoadsOutOfOrder names the same five loads as LoadsInOrder with the
// interstitial tiers swapped, so order alone makes it fail. HeldBeforeLoaded looks after wait 5
// and finds no ad, HeldOnceLoaded after wait 7 and finds one; a change to the fixture's load
// timing would upset both. In BannerStates the message comes from the third expect, which shows
// that the two before it passed.
INSTANTIATE_TEST_SUITE_P(
    Lines, AdScenarioCommandsTest,
    ::testing::Values(
        ScriptCase{"LoadsInOrder",
                   "wait 7\nexpect ads loads appopen interstitial/high interstitial/low rewarded/high rewarded/low\n",
                   Status::Passed, "PASS"},
        ScriptCase{
            "LoadsOutOfOrder",
            "wait 7\nexpect ads loads appopen interstitial/low interstitial/high rewarded/high rewarded/low\n",
            Status::Failed,
            "expected loads appopen, interstitial/low, interstitial/high, rewarded/high, rewarded/low since the ads "
            "mark, found appopen, interstitial/high, interstitial/low, rewarded/high, rewarded/low"},
        ScriptCase{"LoadsSinceTheMark",
                   "wait 7\nads mark\ncall BannerViewController.LoadAd 0\nexpect ads loads banner\n", Status::Passed,
                   "PASS"},
        ScriptCase{"NoLoadsFails", "wait 3\nexpect ads no loads\n", Status::Failed,
                   "expected no loads since the ads mark, found appopen"},
        ScriptCase{"HeldBeforeLoaded", "wait 5\nexpect ads held interstitial/high yes\n", Status::Failed,
                   "expected interstitial/high to hold a ready ad, found none"},
        ScriptCase{"HeldOnceLoaded", "wait 7\nexpect ads held interstitial/high yes\nexpect ads held mrec no\n",
                   Status::Passed, "PASS"},
        ScriptCase{"ShowingTheTier", "wait 7\ncall RewardedAdController.ShowAd\nexpect ads showing rewarded/low\n",
                   Status::Failed, "expected rewarded/low on screen, found rewarded/high"},
        ScriptCase{"BannerStates",
                   "call MRECViewController.LoadAd 0\nexpect banner mrec hidden\nexpect banner banner none\n"
                   "expect banner mrec visible\n",
                   Status::Failed, "expected the mrec view visible, found hidden"},
        ScriptCase{"UnknownSlotWord", "expect ads loads rewarded/medium\n", Status::Malformed,
                   "expected interstitial/high, interstitial/low, rewarded/high, rewarded/low, appopen, banner or "
                   "mrec, found \"rewarded/medium\""},
        ScriptCase{"BannerIsNotFullScreen", "expect ads showing banner\n", Status::Malformed,
                   "expected interstitial/high, interstitial/low, rewarded/high, rewarded/low or appopen, found "
                   "\"banner\""},
        ScriptCase{"NoTieredSlot", "expect ads held rewarded/low no\n", Status::Failed,
                   "expected a live RewardedAdController.instance, found none", false},
        ScriptCase{"NoBannerSlot", "expect banner mrec none\n", Status::Failed,
                   "expected a live MRECViewController.instance, found none", false},
        ScriptCase{"UnknownBannerState", "expect banner mrec shown\n", Status::Malformed, "\"shown\""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
