// The device's scenario commands work with no ad network installed, and reject malformed words before anything runs.
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "support/RunScript.h"

namespace {

using engine::ScenarioOutcome;

// Each call builds a new runner holding just the device commands, but runs it on the caller's
// engine, so what one script changes is still in place for the next. The last argument is the
// script name that error messages start with.
ScenarioOutcome RunScript(engine::Engine& e, const std::string& text) {
  engine::ScenarioRunner runner;
  engine::AddDeviceCommands(runner.Commands());
  std::ostringstream out;
  return test_support::RunScript(e, runner, text, out, "phone.scn");
}

TEST(DeviceCommands, ChangeTheDeviceWithNoAdNetworkInstalled) {
  engine::Engine e;
  const auto start = e.GetDevice().Now();
  const ScenarioOutcome outcome = RunScript(e, "network carrier\nclock advance 1.5\napp background\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  EXPECT_EQ(e.GetDevice().Reachability(), engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The script's 1.5 hours are 90 minutes; a lower bound suffices because START was read before
  // the script ran.
  EXPECT_GE(e.GetDevice().Now() - start, std::chrono::minutes(90));
  EXPECT_EQ(e.GetDevice().GetAppState(), engine::AppState::Background);
  EXPECT_EQ(RunScript(e, "network none\napp foreground\n").ExitCode(), 0);
  EXPECT_EQ(e.GetDevice().Reachability(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(e.GetDevice().GetAppState(), engine::AppState::Foreground);
}

TEST(DeviceCommands, MalformedLinesAreReportedBeforeAnythingRuns) {
  const struct {
    std::string line, message;
  } cases[] = {
      {"network wifi", "expected none or carrier or local, found \"wifi\""},
      {"clock advance soon", "expected hours, 0 or more, found \"soon\""},
      {"clock advance -2", "expected hours, 0 or more, found \"-2\""},
      {"app asleep", "unknown command \"app\""},
  };
  for (const auto& c : cases) {
    // A fresh engine per case starts on the local area network. The first script line is valid and
    // would leave the device NotReachable if it ran, so the unchanged reachability shows that the
    // whole script is parsed first. The bad line comes second, hence the ":2:" in the message.
    engine::Engine e;
    const ScenarioOutcome outcome = RunScript(e, "network none\n" + c.line + "\n");
    EXPECT_EQ(outcome.ExitCode(), 2) << c.line;
    EXPECT_EQ(outcome.message, "phone.scn:2: " + c.message);
    EXPECT_EQ(e.GetDevice().Reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork)
        << "a malformed script must not run its first line";
  }
}

}  // namespace
