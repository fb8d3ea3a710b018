// Analytics events: one JSON line each in the file, in memory since the start, and a failed write that never stops the
// game.
#include "engine/services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScenarioScript.h"
#include "support/ScratchFolder.h"

namespace {

// Gives each test its own scratch folder, engine and analytics service. A logged event goes two
// ways, as a JSON line appended to the file and as an entry in the list that Events() returns, and
// the tests compare the two. A derived fixture logs two events and then runs scenario scripts that
// look for them. The members depend on one another from top to bottom, so their order must stay as
// it is.
class AnalyticsTest : public ::testing::Test {
 protected:
  // Reads the file afresh at every call, so it shows what is on disk at that moment. A file that
  // cannot be opened gives an empty list, and a line that is not valid JSON makes parse throw,
  // which fails the test.
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  test_support::ScratchFolder folder;
  std::filesystem::path file = folder.path() / "analytics.jsonl";
  engine::Engine engine;
  // Needs both the engine and the file path, and members are initialised in the order they are
  // declared, so it has to stay last.
  engine::Analytics& analytics = engine::InstallAnalytics(engine, file);
};

TEST_F(AnalyticsTest, EachEventIsOneLineWrittenAtOnceWithItsUnscaledTime) {
  engine.GetTime().SetTimeScale(0.0);  // the time of an event is unscaled
  // Thirty ticks of 0.1 make 3.0 unscaled seconds, while a scaled clock would still stand at 0.
  for (int i = 0; i < 30; ++i) engine.Tick(0.1);
  analytics.LogEvent("Level_Number", "Success", 8);
  // On disk before the next event: a crash loses nothing already logged.
  ASSERT_EQ(FileLines().size(), 1u);
  // Moves the unscaled clock from 3.0 to 3.5, the time expected of the second event.
  engine.Tick(0.5);
  analytics.LogEvent("Level_Number", "Crashed", 7);

  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "Level_Number");
  EXPECT_EQ(lines[0]["parameter"], "Success");
  EXPECT_EQ(lines[0]["value"], 8);
  // Adding 0.1 thirty times is not exact in binary floating point, hence the tolerance.
  EXPECT_NEAR(lines[0]["time"].get<double>(), 3.0, 1e-9);
  EXPECT_EQ(lines[1]["parameter"], "Crashed");
  EXPECT_NEAR(lines[1]["time"].get<double>(), 3.5, 1e-9);
  const std::string utc = lines[0]["utc"];
  // A stamp of the form YYYY-MM-DDTHH:MM:SSZ has 10 + 1 + 8 + 1 = 20 characters. Only the length
  // and the final Z are tested, since the real time differs on every run.
  EXPECT_EQ(utc.size(), 20u) << utc;
  EXPECT_EQ(utc.back(), 'Z') << utc;

  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[1].event, "Level_Number");
  EXPECT_EQ(analytics.Events()[1].value, 7);
}

TEST_F(AnalyticsTest, MemoryKeepsTheLastEventsAndTheFileKeepsThemAll) {
  // Ten events more than memory keeps: the values 0 to 9 drop out, so the oldest one left is 10
  // and the newest is events - 1.
  const int events = static_cast<int>(engine::Analytics::kKeptEvents) + 10;
  for (int i = 0; i < events; ++i) analytics.LogEvent("Level_Number", "Success", i);
  EXPECT_EQ(FileLines().size(), static_cast<std::size_t>(events));
  ASSERT_EQ(analytics.Events().size(), engine::Analytics::kKeptEvents);
  EXPECT_EQ(analytics.Events().front().value, 10);
  EXPECT_EQ(analytics.Events().back().value, events - 1);
}

TEST_F(AnalyticsTest, AppendsToTheEventsOfEarlierRuns) {
  // The stream is a temporary that closes at the end of this statement, so the earlier run's line
  // is on disk before the service appends to the file.
  std::ofstream(file) << R"({"event":"Level_Number","parameter":"Success","value":2,"time":1.0})" << '\n';
  analytics.LogEvent("Level_Number", "Crashed", 3);
  ASSERT_EQ(FileLines().size(), 2u);
  EXPECT_EQ(analytics.Events().size(), 1u);  // this run's only
}

TEST_F(AnalyticsTest, AFailedWriteIsOneErrorNamingTheFileAndTheEventIsKept) {
  // A second engine keeps this service's errors in a log of their own, apart from the fixture's.
  engine::Engine other;
  // Nobody creates the folder "gone", so neither write can succeed. The last check of the test
  // shows that the service does not create it either.
  const auto missing = folder.path() / "gone" / "analytics.jsonl";
  auto& broken = engine::InstallAnalytics(other, missing);
  broken.LogEvent("Level_Number", "Success", 1);
  broken.LogEvent("Level_Number", "Success", 2);
  const auto& lines = other.GetLog().Lines();
  int errors = 0;
  for (const auto& line : lines) {
    if (line.level != engine::LogLevel::Error) continue;
    ++errors;
    EXPECT_NE(line.text.find(missing.string()), std::string::npos) << line.text;
  }
  EXPECT_EQ(errors, 2);  // one per event, nothing more
  EXPECT_EQ(broken.Events().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(AnalyticsTest, ALinkInTheFilesPlaceIsNeverWrittenThrough) {
  const auto outside = folder.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  // The link is made after the fixture has installed the service, so a test of the path at
  // installation alone would miss it. It has to be noticed when the event is written.
  std::filesystem::create_symlink(outside, file);
  analytics.LogEvent("Level_Number", "Success", 1);
  ASSERT_FALSE(engine.GetLog().Lines().empty());
  EXPECT_EQ(engine.GetLog().Lines().back().text,
            "cannot write analytics event to " + file.string() + ": it is a symbolic link, which is never followed");
  EXPECT_EQ(engine.GetLog().Lines().back().level, engine::LogLevel::Error);
  std::ifstream in(outside);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The text behind the link is as it was, so nothing was appended through it. The event still
  // counts in memory, as after any other failed write.
  EXPECT_EQ(kept, "keep");
  EXPECT_EQ(analytics.Events().size(), 1u);
}

// One scenario script and how it must end. The message need only occur somewhere in the text that
// Check or Run gives back.
struct ScriptCase {
  const char* name;
  std::string script;
  engine::ScenarioOutcome::Status status;
  std::string message;
};

// GoogleTest finds this overload by its argument type and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ExpectAnalytics : public AnalyticsTest, public ::testing::WithParamInterface<ScriptCase> {};

// The two events are logged before the script runs, with "Success 8" as the newest. A script that
// expects "Crashed 7" must pass too, so the command has to look further back than the last event.
TEST_P(ExpectAnalytics, Judges) {
  const ScriptCase& c = GetParam();
  analytics.LogEvent("Level_Number", "Crashed", 7);
  analytics.LogEvent("Level_Number", "Success", 8);
  engine::ScenarioRunner runner;
  engine::AddAnalyticsCommands(runner.Commands());
  std::string error;
  auto script = engine::ParseScript(c.script, "case.scn", error);
  ASSERT_TRUE(script) << error;
  // A script that Check faults is not run. Its case must have expected Malformed, and the wording
  // is then looked for in Check's message instead of an outcome's.
  if (auto malformed = runner.Check(*script)) {
    EXPECT_EQ(c.status, engine::ScenarioOutcome::Status::Malformed) << *malformed;
    EXPECT_NE(malformed->find(c.message), std::string::npos) << *malformed;
    return;
  }
  std::ostringstream out;
  engine::HeadlessHost host(engine, {});
  engine::ScenarioContext context(host, out);
  const engine::ScenarioOutcome outcome = runner.Run(*script, context);
  EXPECT_EQ(outcome.status, c.status) << outcome.message;
  EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
}

using Status = engine::ScenarioOutcome::Status;

INSTANTIATE_TEST_SUITE_P(
    Lines, ExpectAnalytics,
    ::testing::Values(
        ScriptCase{"Logged", "expect analytics Level_Number Success 8\n", Status::Passed, "PASS"},
        ScriptCase{"AnEarlierEvent", "expect analytics Level_Number Crashed 7\n", Status::Passed, "PASS"},
        ScriptCase{"WrongValue", "expect analytics Level_Number Success 7\n", Status::Failed,
                   "expected analytics Level_Number Success 7, found Level_Number Crashed 7, Level_Number Success 8"},
        ScriptCase{"WrongEvent", "expect analytics Level Success 8\n", Status::Failed,
                   "expected analytics Level Success 8"},
        ScriptCase{"NotANumber", "expect analytics Level_Number Success eight\n", Status::Malformed,
                   "\"eight\" is not an integer"},
        ScriptCase{"TooFewWords", "expect analytics Level_Number Success\n", Status::Malformed, "case.scn:1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The commands are registered but no service is installed in this engine. The script itself is
// well formed, so the outcome has to be Failed and not Malformed, with a message that tells this
// apart from an event that was not logged.
TEST(ExpectAnalyticsWithoutTheService, FailsSayingSo) {
  engine::Engine engine;
  engine::ScenarioRunner runner;
  engine::AddAnalyticsCommands(runner.Commands());
  std::string error;
  auto script = engine::ParseScript("expect analytics Level_Number Success 8\n", "case.scn", error);
  ASSERT_TRUE(script) << error;
  std::ostringstream out;
  engine::HeadlessHost host(engine, {});
  engine::ScenarioContext context(host, out);
  const auto outcome = runner.Run(*script, context);
  EXPECT_EQ(outcome.status, engine::ScenarioOutcome::Status::Failed);
  EXPECT_NE(outcome.message.find("expected the analytics service, found none"), std::string::npos) << outcome.message;
}

}  // namespace
