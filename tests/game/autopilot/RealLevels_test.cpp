// The autopilot plays every level of the level scene to a win with every quad, as an unattended run would, and
// with the first quad it takes a fifth to seven tenths of the countdown on each.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "support/ScratchFolder.h"

namespace {

/// Seconds of the 300 s countdown: the first quad's win comes no sooner than a fifth of it and no
/// later than seven tenths, so no level is a sprint and none a race against the clock.
constexpr int kSoonestWin = 60;
constexpr int kLatestWin = 210;

// One run of the binary per level and quad, each its own ctest case so they run side by side:
// every quad's body and tuning wins every level.
class AutopilotOnTheLevels : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutopilotOnTheLevels, WinsTheLevelWithTheCargoAboardOnItsQuad) {
  const auto [level, quad] = GetParam();
  SCOPED_TRACE("level " + std::to_string(level) + ", quad " + std::to_string(quad));
  test_support::ScratchFolder scratch;
  const auto script = scratch.path() / "level.scn";
  // A lost cargo or the bounds end the level with winlose 0; the countdown runs out at 300 s.
  std::ofstream file(script);
  file << "profile set LevelNumber int " << level << "\nprofile set player int " << quad
       << "\nscene load demo\nframes 2\nscene expect demo\n";
  if (quad == 0)
    file << "wait " << kSoonestWin << "\nexpect static Player.winlose 0\nwithin " << kLatestWin - kSoonestWin
         << " expect static Player.winlose 1\n";
  file << "within 300 scene expect Ending\nexpect static Player.winlose 1\n";
  file.close();
  const auto out = scratch.path() / "out";
  const std::string cmd = std::string(QUADTRAIL_BINARY) + " --headless --autopilot --data-dir " +
                          (scratch.path() / "data").string() + " --script " + script.string() + " >" + out.string() +
                          " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotOnTheLevels,
                         ::testing::Combine(::testing::Range(1, 21), ::testing::Range(0, 5)), [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Quad" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
