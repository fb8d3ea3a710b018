// The autopilot plays every level of the level scene to a win, as an unattended run would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "support/ScratchFolder.h"

namespace {

// One run of the binary per level and quad, each its own ctest case so they run side by side.
class AutopilotOnTheLevels : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutopilotOnTheLevels, WinsTheLevelWithTheCargoAboardOnItsQuad) {
  const auto [level, quad] = GetParam();
  SCOPED_TRACE("level " + std::to_string(level) + ", quad " + std::to_string(quad));
  test_support::ScratchFolder scratch;
  const auto script = scratch.path() / "level.scn";
  // A lost cargo or the bounds end the level with winlose 0; the countdown runs out at 300 s.
  std::ofstream(script) << "profile set LevelNumber int " << level << "\nprofile set player int " << quad
                        << "\nscene load demo\nframes 2\nscene expect demo\nwithin 300 scene expect Ending\n"
                           "expect static Player.winlose 1\n";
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
