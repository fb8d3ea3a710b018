// The scenario commands of the ad network, with the device's beside them, run as scripts against a small ad user.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/services/Device.h"
#include "engine/services/ads/SimulatedAdNetwork.h"

namespace {

using engine::ScenarioOutcome;
using engine::ads::AdError;
using engine::ads::AdSdk;
using engine::ads::FullScreenAd;
using engine::ads::FullScreenFormat;

/// Uses the ad SDK as a game would and logs what it hears.
class AdTester : public engine::Behaviour {
 public:
  // Scripts address the operations by this name, as in "call AdTester.Show".
  static constexpr std::string_view TypeName = "AdTester";
  static void Describe(engine::TypeBuilder<AdTester>& type) {
    type.Operation("LoadInterstitial", &AdTester::LoadInterstitial)
        .Operation("LoadRewarded", &AdTester::LoadRewarded)
        .Operation("Show", &AdTester::Show)
        .Operation("LogCanShow", &AdTester::LogCanShow)
        .Operation("Init", &AdTester::Init)
        .Operation("UpdateConsent", &AdTester::UpdateConsent);
  }
  void LoadInterstitial() { Load(FullScreenFormat::Interstitial); }
  void LoadRewarded() { Load(FullScreenFormat::Rewarded); }
  // Needs an ad already delivered, as ad_ is null until a load succeeds. The scripts therefore run
  // frames between a load and this call.
  void Show() {
    ad_->Show([this](const engine::ads::Reward& r) { Say(fmt::format("reward {} {}", r.amount, r.type)); });
  }
  // Allowed before any load: a missing ad counts as one that cannot be shown.
  void LogCanShow() { Say(ad_ && ad_->CanShowAd() ? "can show" : "cannot show"); }
  void Init() {
    Sdk().Initialize(
        [this](std::optional<engine::ads::InitializationStatus> s) { Say(s ? "initialized" : "no status"); });
  }
  // The status is read inside the callback because it changes only when the answer arrives; read
  // straight after the call it would still be the old one.
  void UpdateConsent() {
    Sdk().Consent().Update({}, [this](std::optional<AdError> e) {
      Say(e ? "consent error: " + e->message
            : std::string("consent ") + engine::ads::ConsentStatusName(Sdk().Consent().Status()));
    });
  }

 protected:
  void OnAppPause(bool paused) override { Say(paused ? "paused" : "resumed"); }

 private:
  // Requires the network to be installed as a service before any operation runs. AdScript does
  // that while its members are built, ahead of the scene's start.
  AdSdk& Sdk() { return *GetEngine().GetService<AdSdk>(); }
  // The log is how scripts observe this component, so each callback ends in a line they can
  // expect.
  void Say(const std::string& line) { GetLog().Info(line); }
  void Load(FullScreenFormat format) {
    Sdk().Load(format, "unit", {}, [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
      // A failed load returns here and leaves an ad from an earlier load in ad_, so a later Show
      // or LogCanShow would act on that one.
      if (!ad) return Say("load failed: " + e->message);
      // Holding the pointer keeps the ad alive until a script calls Show. The handlers are
      // attached before "loaded" is logged, so a script that waits for that line cannot miss an
      // event.
      ad_ = ad;
      ad->Opened.Subscribe([this] { Say("opened"); });
      ad->Closed.Subscribe([this] { Say("closed"); });
      ad->FailedToOpen.Subscribe([this](const AdError& error) { Say("failed to open: " + error.message); });
      Say("loaded");
    });
  }

  std::shared_ptr<FullScreenAd> ad_;
};

// Builds a runner of its own for each call, while the engine, its scene and the network carry over
// from one call to the next. Text the parser refuses comes back as Malformed with the parser's
// error, before a host is even made.
ScenarioOutcome RunScript(engine::Engine& e, const std::string& text) {
  engine::ScenarioRunner runner;
  engine::ads::AddAdCommands(runner.Commands());
  engine::AddDeviceCommands(runner.Commands());
  std::string error;
  auto script = engine::ParseScript(text, "room.scn", error);
  if (!script) return {ScenarioOutcome::Status::Malformed, error};
  std::ostringstream out;
  engine::HeadlessHost host(e, {});
  // The context works on the host and the stream declared above it, so all three must live until
  // Run returns. What the script prints is dropped; the tests read the outcome alone.
  engine::ScenarioContext context(host, out);
  return runner.Run(*script, context);
}

class AdScript : public ::testing::Test {
 protected:
  void SetUp() override {
    e.GetScenes().Register("Room",
                           [](engine::Engine& engine) { engine.CreateObject("Tester").AddComponent<AdTester>(); });
    ASSERT_TRUE(e.StartScene("Room"));
  }
  ScenarioOutcome Run(const std::string& text) { return RunScript(e, text); }

  // The engine must stay above the network, whose initializer installs it into that engine. Both
  // are ready before SetUp starts the scene.
  engine::Engine e{1};
  engine::ads::SimulatedAdNetwork& network = engine::ads::InstallSimulatedAdNetwork(e);
};

TEST_F(AdScript, FullScreenControlsShapeLoadsShowsAndCloses) {
  // Latency 2 means nothing after 1.9 s but an answer by 2.1 s. The reward is reported while the
  // ad is up, yet the game hears it only after the close, and closing early does not take it back.
  // Each "fail next" command spends itself on one attempt: the load after "Ad unit disabled."
  // succeeds. In the last block no reward is asked for, and a plain "ads close" brings it.
  ScenarioOutcome outcome =
      Run("ads latency 2\n"
          "call AdTester.LoadRewarded\n"
          "wait 1.9\n"
          "expect no log \"loaded\"\n"
          "wait 0.2\n"
          "expect log \"loaded\"\n"
          "call AdTester.Show\n"
          "frames 3\n"
          "expect log \"opened\"\n"
          "expect no log \"reward 1 reward\"\n"
          "ads reward\n"
          "ads close early\n"
          "frames 1\n"
          "expect log order \"opened\" \"reward 1 reward\" \"closed\"\n"
          "log mark\n"
          "ads latency 0\n"
          "ads fill interstitial off\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "expect log \"load failed: No fill.\"\n"
          "ads fill interstitial on\n"
          "ads fail next-load interstitial \"Ad unit disabled.\"\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "expect log \"load failed: Ad unit disabled.\"\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "expect log \"loaded\"\n"
          "ads fail next-show interstitial \"Timed out.\"\n"
          "call AdTester.Show\n"
          "frames 1\n"
          "expect log \"failed to open: Timed out.\"\n"
          "log mark\n"
          "call AdTester.LoadRewarded\n"
          "frames 1\n"
          "call AdTester.Show\n"
          "ads close\n"
          "frames 1\n"
          "expect log order \"opened\" \"reward 1 reward\" \"closed\"\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
}

TEST_F(AdScript, ClockNetworkAppStateInitAndConsentCommandsReachTheGame) {
  // The clock steps add up: 0.9 hours keeps the interstitial within its hour, and 0.2 more makes
  // 1.1 and ends it. Going to the background is heard a frame later, hence the "expect no log"
  // before it. Both failing consent updates are asked before a frame runs, and each answers with
  // the error set when it was asked, first the given text and then the default.
  ScenarioOutcome outcome =
      Run("ads latency 0\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "clock advance 0.9\n"
          "call AdTester.LogCanShow\n"
          "expect log \"can show\"\n"
          "clock advance 0.2\n"
          "call AdTester.LogCanShow\n"
          "expect log \"cannot show\"\n"
          "log mark\n"
          "call AdTester.LoadRewarded\n"
          "frames 1\n"
          "ads expire rewarded\n"
          "call AdTester.LogCanShow\n"
          "expect log \"cannot show\"\n"
          "log mark\n"
          "network none\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "expect log \"load failed: Network error.\"\n"
          "network carrier\n"
          "call AdTester.LoadInterstitial\n"
          "frames 1\n"
          "expect log \"loaded\"\n"
          "app background\n"
          "expect no log \"paused\"\n"
          "frames 1\n"
          "expect log \"paused\"\n"
          "app foreground\n"
          "frames 1\n"
          "expect log \"resumed\"\n"
          "ads init fail\n"
          "call AdTester.Init\n"
          "frames 1\n"
          "expect log \"no status\"\n"
          "ads init ok\n"
          "call AdTester.Init\n"
          "frames 1\n"
          "expect log \"initialized\"\n"
          "ads consent required\n"
          "call AdTester.UpdateConsent\n"
          "frames 1\n"
          "expect log \"consent REQUIRED\"\n"
          "ads consent error \"Geo lookup failed.\"\n"
          "call AdTester.UpdateConsent\n"
          "ads consent error\n"
          "call AdTester.UpdateConsent\n"
          "frames 1\n"
          "expect log order \"consent error: Geo lookup failed.\" \"consent error: Consent information could not be "
          "updated.\"\n"
          "ads mark\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
  // "ads mark" is the script's last command, so the mark stands just past the last recorded call.
  EXPECT_EQ(network.Mark(), network.Calls().size());
}

TEST_F(AdScript, CommandsThatNeedAnAdOnScreenFailWithoutOne) {
  const struct {
    std::string script, message;
  } cases[] = {
      {"ads close\n", "room.scn:1: expected a full-screen ad on screen, found none"},
      {"ads close early\n", "room.scn:1: expected a full-screen ad on screen, found none"},
      {"ads reward\n", "room.scn:1: expected a full-screen ad on screen, found none"},
      {"ads latency 0\ncall AdTester.LoadInterstitial\nframes 1\ncall AdTester.Show\nads reward\n",
       "room.scn:5: expected a rewarded ad on screen, found interstitial"},
  };
  // These lines are well formed and fail only when they run, hence exit code 1 and not 2.
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.ExitCode(), 1) << c.script;
    EXPECT_EQ(outcome.message, c.message);
    // The last script leaves its interstitial up. Closing after each case keeps an ad from
    // covering the next one, and does nothing when none is on screen.
    network.Close(false);
  }
}

TEST_F(AdScript, AFailureWhileAnAdIsOnScreenSaysTheGameIsPausedUnderIt) {
  const std::string show = "ads latency 0\ncall AdTester.LoadInterstitial\nframes 1\ncall AdTester.Show\nframes 6\n";
  const auto paused = [](const char* seconds) {
    return fmt::format(
        "; a full-screen interstitial ad has been on screen for {} s: the game is paused under it "
        "until it closes (ads close)",
        seconds);
  };
  const struct {
    // The expected seconds follow from the script: 0.1 s at once, and 1.1 s after "within 1" has
    // waited its second. Once the ad is closed the note must be gone, so the third message ends at
    // "closed".
    std::string script, message;
  } cases[] = {
      {show + "within 1 expect log \"never\"\n",
       "room.scn:6: expected log line \"never\", found last line \"opened\" (waited 1 s)" + paused("1.1")},
      {show + "expect log \"never\"\n",
       "room.scn:6: expected log line \"never\", found last line \"opened\"" + paused("0.1")},
      {show + "ads close\nframes 1\nexpect log \"never\"\n",
       "room.scn:8: expected log line \"never\", found last line \"closed\""},
  };
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.script);
    EXPECT_EQ(outcome.ExitCode(), 1) << c.script;
    EXPECT_EQ(outcome.message, c.message);
    // An ad left up would hold back the next case's load. The "closed" event of this one arrives
    // in the next case's first frame, before that case's "opened", so the last line found is still
    // the right one.
    network.Close(false);
  }
}

TEST_F(AdScript, MalformedAdLinesAreReportedBeforeAnythingRuns) {
  const struct {
    std::string line, message;
  } cases[] = {
      {"ads fill video on", "expected a format (interstitial, rewarded, appopen, banner, mrec), found \"video\""},
      {"ads fill banner maybe", "expected on or off, found \"maybe\""},
      {"ads fail next-load popup \"x\"",
       "expected a format (interstitial, rewarded, appopen, banner, mrec), found \"popup\""},
      {"ads fail next-show banner \"x\"",
       "expected a full-screen format (interstitial, rewarded, appopen), found \"banner\""},
      {"ads expire mrec", "expected a full-screen format (interstitial, rewarded, appopen), found \"mrec\""},
      {"ads latency -1", "expected seconds, 0 or more, found \"-1\""},
      {"ads init maybe", "expected ok or fail, found \"maybe\""},
      {"ads consent sometimes", "expected not-required or required or error, found \"sometimes\""},
      {"ads consent required \"why\"", "only error takes a TEXT"},
      {"ads close now", "usage: ads close"},
      {"ads fail next-load interstitial", "usage: ads fail next-load FORMAT \"ERROR\""},
  };
  for (const auto& c : cases) {
    // The valid first line would set the latency to 7 if lines ran as they were checked.
    ScenarioOutcome outcome = Run("ads latency 7\n" + c.line + "\n");
    EXPECT_EQ(outcome.ExitCode(), 2) << c.line;
    EXPECT_EQ(outcome.message, "room.scn:2: " + c.message);
    // 1.5 is the latency of a network installed without settings, as this fixture does it.
    EXPECT_EQ(network.Settings().latency, 1.5) << "a malformed script must not run its first line";
  }
}

}  // namespace
