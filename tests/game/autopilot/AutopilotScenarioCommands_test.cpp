// autopilot on|off from a script: it installs the autopilot, drives the quad, and lets go.
#include "game/autopilot/AutopilotScenarioCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/script/ScenarioRunner.h"
#include "game/autopilot/Autopilot.h"
#include "support/RunScript.h"
#include "tests/game/autopilot/TrackLevelFixture.h"

namespace {

// Each test gets a fresh level and runner. Scripts passed to Run in one test share both, so a
// later script finds the autopilot as the earlier one left it.
class AutopilotCommand : public ::testing::Test {
 protected:
  AutopilotCommand() {
    game::AddAutopilotScenarioCommands(runner.Commands());
    // The autopilot needs a target: with no checkpoint or finish it presses no keys.
    level.Checkpoint("Ahead", {0.0f, 60.0f});
    level.Seconds(1.0);  // settled on its wheels
  }

  engine::ScenarioOutcome Run(const std::string& text) {
    return test_support::RunScript(level.engine, runner, text, out, "level.scn");
  }

  autopilot_test::Level level;
  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST_F(AutopilotCommand, OnDrivesTheQuadAndOffLetsGo) {
  // Registering the commands installs nothing; the autopilot exists only once "autopilot on" has
  // run.
  EXPECT_EQ(game::Autopilot::Find(level.engine), nullptr);
  EXPECT_EQ(Run("autopilot on\n").ExitCode(), 0);
  ASSERT_NE(game::Autopilot::Find(level.engine), nullptr);
  EXPECT_TRUE(game::Autopilot::Find(level.engine)->IsOn());
  EXPECT_EQ(Run("wait 2\nautopilot off\n").ExitCode(), 0);
  // Off leaves the autopilot installed, so Find still returns it here.
  EXPECT_FALSE(game::Autopilot::Find(level.engine)->IsOn());
  // Read after the keys are released, so this is the speed the quad still carries from its two
  // seconds of driving.
  EXPECT_GT(level.Speed(), 1.0f) << "it drove while on";
}

TEST_F(AutopilotCommand, AWordOtherThanOnOrOffIsMalformed) {
  const auto outcome = Run("autopilot maybe\n");
  EXPECT_EQ(outcome.ExitCode(), 2);
  // The prefix is the script name Run passes, then the script's line, here 1.
  EXPECT_EQ(outcome.message, "level.scn:1: expected on or off, found \"maybe\"");
}

}  // namespace
