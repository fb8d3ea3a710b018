// The needle commands, run in process against "Ending": held before and after the meter shows,
// let go, refused without a meter and for values no rotation has.
#include "game/scenes/EndingScenarioCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/script/ScenarioRunner.h"
#include "game/ads/MeterScript.h"
#include "support/RunScript.h"
#include "tests/game/level/LevelFixture.h"

namespace {

class NeedleCommands : public ::testing::Test, public level_test::Harness {
 protected:
  NeedleCommands() { game::AddEndingScenarioCommands(runner.Commands()); }

  engine::ScenarioOutcome Run(const std::string& text) {
    return test_support::RunScript(engine, runner, text, out, "ending.scn");
  }
  float Needlevalue() { return engine.FindFirstObjectOfType<game::MeterScript>()->Needlevalue; }

  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST_F(NeedleCommands, HoldTheNeedleFromBeforeTheMeterShowsUntilReleased) {
  game::Player::winlose = 1;
  Start("Ending");
  Frames(1);
  ASSERT_EQ(Run("needle -0.35\n").ExitCode(), 0);
  Seconds(6.0);  // the win panel shows at 5 s; the swing would have moved the needle by now
  EXPECT_FLOAT_EQ(Needlevalue(), -0.35f);
  ASSERT_EQ(Run("needle release\n").ExitCode(), 0);
  Frames(10);
  EXPECT_GT(Needlevalue(), -0.3f) << "the swing goes on from its start, at 0, upwards";
}

TEST_F(NeedleCommands, RefuseValuesNoRotationHasAndAMissingMeter) {
  Start("MainMenu");
  Frames(1);
  for (const char* line : {"needle 1.5\n", "needle -1.01\n", "needle left\n", "needle\n"})
    EXPECT_EQ(Run(line).ExitCode(), 2) << line;
  EXPECT_NE(Run("needle 2\n").message.find("expected a needle value from -1 to 1 or release, found \"2\""),
            std::string::npos);
  const engine::ScenarioOutcome outcome = Run("needle 0.2\n");
  EXPECT_EQ(outcome.ExitCode(), 1);
  EXPECT_NE(outcome.message.find("expected a reward meter (a MeterScript), found none"), std::string::npos)
      << outcome.message;
}

}  // namespace
