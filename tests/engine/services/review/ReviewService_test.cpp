// The simulated review service: its latency, its error code, the launch, and the scenario commands.
#include "engine/services/review/ReviewService.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "support/RunScript.h"

namespace {

// Drives the simulated review service by ticking an engine in steps of a tenth of a second.
// Requests and launches return objects that the tests poll with IsDone, so what matters is the
// number of ticks between a call and its completion. The scenario commands are then tested by
// running short scripts against a service that may already have recorded a launch.
constexpr double kFrame = 0.1;  // seconds

TEST(ReviewService, InformationArrivesAfterHalfASecondOfUnscaledTimeWithTheErrorSet) {
  engine::Engine e;
  auto& service = engine::InstallReviewService(e);
  auto client = service.CreateClient();
  e.GetTime().SetTimeScale(0.0);  // the store's clock is not the game's
  auto first = client->RequestReviewFlow();
  // Set between the two requests, so only the second completes with -100. The first keeps the 0
  // that held when it was made, although both finish in the same tick.
  service.SetInfoError(-100);
  auto second = client->RequestReviewFlow();
  // Four ticks make 0.4 s, still short of the half second. The fifth reaches 0.5 s and completes
  // both requests.
  for (int i = 0; i < 4; ++i) e.Tick(kFrame);
  EXPECT_FALSE(first->IsDone());
  e.Tick(kFrame);
  ASSERT_TRUE(first->IsDone());
  EXPECT_EQ(first->Error(), 0);
  EXPECT_NE(first->Result().id, 0);
  ASSERT_TRUE(second->IsDone());
  EXPECT_EQ(second->Error(), -100);
}

TEST(ReviewService, ALaunchCompletesInTheNextFrameAndIsRecorded) {
  engine::Engine e;
  auto& service = engine::InstallReviewService(e);
  // The test does not keep the client it launches from, and the launch must still complete one
  // tick later.
  auto launch = service.CreateClient()->LaunchReviewFlow({7});
  EXPECT_FALSE(launch->IsDone()) << "never inside the call";
  e.Tick(kFrame);
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(service.Launches().size(), 1u);
}

struct ScriptCase {
  const char* name;
  bool launch;
  const char* script;
  engine::ScenarioOutcome::Status status;
  const char* message;
};

class ReviewCommands : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ReviewCommands, Judge) {
  engine::Engine e;
  auto& service = engine::InstallReviewService(e);
  // The launch comes before the script, so a "log mark" in the script falls after it. That is why
  // MarkForgets may expect no launch, while WrongWay without a mark must fail.
  if (GetParam().launch) service.CreateClient()->LaunchReviewFlow({1});
  engine::ScenarioRunner runner;
  engine::AddReviewCommands(runner.Commands());
  std::ostringstream out;
  // A malformed script comes back as an outcome as well, so one pair of checks serves passed,
  // failed and malformed cases.
  const engine::ScenarioOutcome outcome = test_support::RunScript(e, runner, GetParam().script, out);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.message;
  EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
}

using Status = engine::ScenarioOutcome::Status;

INSTANTIATE_TEST_SUITE_P(
    Lines, ReviewCommands,
    ::testing::Values(ScriptCase{"Launched", true, "expect review launched\n", Status::Passed, "PASS"},
                      ScriptCase{"NotLaunched", false, "expect review not launched\n", Status::Passed, "PASS"},
                      ScriptCase{"WrongWay", true, "expect review not launched\n", Status::Failed,
                                 "expected review not launched, found it launched since the mark"},
                      ScriptCase{"MarkForgets", true, "log mark\nexpect review not launched\n", Status::Passed, "PASS"},
                      ScriptCase{"BadWord", false, "expect review shown\n", Status::Malformed,
                                 "expected launched or not launched"},
                      ScriptCase{"BadError", false, "review error none\n", Status::Malformed, "is not an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
