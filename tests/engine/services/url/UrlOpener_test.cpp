// The URL opener: which links it accepts, what a headless run writes, and the scenario expectations.
#include "engine/services/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "support/RunScript.h"

namespace {

// Tests links at three levels. IsOpenableUrl is asked directly about single texts, then Open is
// called on an installed opener to see what it logs and records, and finally scenario scripts
// judge a link that was opened before they ran. What Open records is what the scripts look at, and
// a mark in the log hides the requests made before it.
struct LinkCase {
  const char* url;
  bool openable;
};

class OpenableUrl : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenableUrl, OnlyPlainHttpsLinks) { EXPECT_EQ(engine::IsOpenableUrl(GetParam().url), GetParam().openable); }

INSTANTIATE_TEST_SUITE_P(Links, OpenableUrl,
                         ::testing::Values(LinkCase{"https://quadtrail.example/games?id=1&q=quad", true},
                                           LinkCase{"http://quadtrail.example", false},
                                           LinkCase{"file:///etc/passwd", false}, LinkCase{"https://", false},
                                           LinkCase{"--help", false}, LinkCase{"https://a.example/ x", false},
                                           LinkCase{"https://a.example/;\nrm -rf ~", false},
                                           LinkCase{"HTTPS://A.EXAMPLE", false}));

TEST(UrlOpener, HeadlessOpensNothingAndNamesTheLinkAndARefusalIsOneErrorLine) {
  engine::Engine e;
  auto& opener = engine::InstallUrlOpener(e);
  opener.Open("https://quadtrail.example/privacy");
  opener.Open("javascript:alert(1)");
  EXPECT_TRUE(e.GetLog().Contains("Opening link https://quadtrail.example/privacy (headless: nothing is opened)."));
  EXPECT_TRUE(e.GetLog().ContainsError(
      "Refused to open the link \"javascript:alert(1)\": only https:// links without blanks are opened."));
  // The refused link is recorded next to the opened one, so Requests() tells what was asked for
  // and not what was opened.
  ASSERT_EQ(opener.Requests().size(), 2u);
  EXPECT_EQ(opener.Requests()[1].url, "javascript:alert(1)");
}

struct ScriptCase {
  const char* name;
  const char* script;
  engine::ScenarioOutcome::Status status;
  const char* message;
};

// Each case starts with one link already opened, and the script text decides whether that link is
// still in view.
class ExpectUrl : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ExpectUrl, JudgesTheLastLinkSinceTheMark) {
  engine::Engine e;
  auto& opener = engine::InstallUrlOpener(e);
  // Opened before the script starts, so a script without a mark finds it and one that begins with
  // "log mark" does not.
  opener.Open("https://quadtrail.example/one");
  engine::ScenarioRunner runner;
  engine::AddUrlCommands(runner.Commands());
  std::ostringstream out;
  const engine::ScenarioOutcome outcome = test_support::RunScript(e, runner, GetParam().script, out);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.message;
  EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
}

using Status = engine::ScenarioOutcome::Status;

// The two mark cases belong together: after a mark "expect no url" passes, and expecting the very
// link that was opened fails with a message that mentions the mark.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExpectUrl,
    ::testing::Values(ScriptCase{"Asked", "expect url \"https://quadtrail.example/one\"\n", Status::Passed, "PASS"},
                      ScriptCase{
                          "Other", "expect url \"https://quadtrail.example/two\"\n", Status::Failed,
                          "expected url \"https://quadtrail.example/two\", found \"https://quadtrail.example/one\""},
                      ScriptCase{"NotNone", "expect no url\n", Status::Failed,
                                 "expected no url, found \"https://quadtrail.example/one\""},
                      ScriptCase{"MarkForgets", "log mark\nexpect no url\n", Status::Passed, "PASS"},
                      ScriptCase{"MarkThenNone", "log mark\nexpect url \"https://quadtrail.example/one\"\n",
                                 Status::Failed, "found none since the mark"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
