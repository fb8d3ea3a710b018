// SDK start-up: what it asks the consent service, the initialize-once flag, and the optional
// privacy button and error popup that a scene may give it.
#include "game/ads/AdSdkStartup.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdUnitIds.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using engine::ads::AdCallKind;
using engine::ads::ConsentMode;
using State = game::AdSdkStartup::InitializeState;
using ::testing::ElementsAre;

// Copied into a vector so that it compares directly with the id lists held in the recorded calls.
std::vector<std::string> TestDevices() { return {game::kTestDeviceIds.begin(), game::kTestDeviceIds.end()}; }

/// Start-up objects alone, with the scene parts a menu would give the first one.
class StartupTest : public AdSlotsTest {
 public:
  // Builds and starts a scene with the given number of start-up objects, then runs four frames so
  // that results can be read on return. Network settings and initializeState must be set before
  // the call, since start-up acts on them during those frames.
  void StartWith(int startups) {
    engine.GetScenes().Register("Startup", [this, startups](engine::Engine& e) {
      for (int i = 0; i < startups; ++i) {
        auto& startup = e.CreateObject("Startup").AddComponent<game::AdSdkStartup>();
        // Later start-ups get no button, popup or text, so a two-object scene also runs one with
        // those fields unset.
        if (i > 0) continue;
        first = &startup;
        auto& canvas = e.CreateObject("Canvas");
        button = &e.CreateObject("PrivacyButton", &canvas).AddComponent<engine::Button>();
        // The button calls the real method, so a Click in a test takes the same path as a player's
        // tap.
        button->Bind(startup, &game::AdSdkStartup::ShowPrivacyOptionsForm);
        popup = &e.CreateObject("ErrorPopup", &canvas);
        // Hidden from the start, so a popup found active later was shown by the start-up code.
        popup->SetActive(false);
        text = &e.CreateObject("ErrorText", popup).AddComponent<engine::Text>();
        startup.PrivacyButton = button;
        startup.ErrorPopup = popup;
        startup.ErrorText = text;
      }
    });
    // ASSERT_TRUE needs a function that returns void, so the scene parts are handed over through
    // the fields below.
    ASSERT_TRUE(engine.StartScene("Startup"));
    Frames(4);
  }
  std::size_t Initializations() { return CallsSinceMark(AdCallKind::Initialize).size(); }

  // These stay null until the scene's builder has run, so tests use them only after StartWith; the
  // engine's objects are merely pointed to here.
  game::AdSdkStartup* first = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* popup = nullptr;
  engine::Text* text = nullptr;
};

// The same device ids must reach both the SDK and the consent request; the Initialize call and the
// Done flag show that start-up went on after consent.
TEST_F(StartupTest, AsksForConsentWithTheTestDevicesAndInitializesOnceAllowed) {
  StartWith(1);
  EXPECT_EQ(CallsSinceMark(AdCallKind::MainThreadDelivery).size(), 1u);
  auto devices = CallsSinceMark(AdCallKind::SetTestDeviceIds);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].testDeviceIds, TestDevices());
  auto updates = CallsSinceMark(AdCallKind::ConsentUpdate);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FALSE(updates[0].consent->tagForUnderAgeOfConsent);
  EXPECT_FALSE(updates[0].consent->debugGeographyEnabled);
  EXPECT_EQ(updates[0].consent->testDeviceIds, TestDevices());
  EXPECT_EQ(Initializations(), 1u);
  EXPECT_EQ(game::AdSdkStartup::initializeState, State::Done);
}

// One starting value of the static flag, with the number of Initialize calls and the final value
// it should lead to.
struct OnceCase {
  const char* name;
  State before;
  int startups;
  bool initFails;
  std::size_t initializations;
  State after;
};

void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.name; }

class InitializeOnceTest : public StartupTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(InitializeOnceTest, AsksTheSdkOnlyWhenNotStarted) {
  const OnceCase& c = GetParam();
  // The flag is static and outlives any scene, so each case writes it before start-up reads it.
  game::AdSdkStartup::initializeState = c.before;
  network->SetInitSucceeds(!c.initFails);
  StartWith(c.startups);
  EXPECT_EQ(Initializations(), c.initializations);
  EXPECT_EQ(game::AdSdkStartup::initializeState, c.after);
  // Checked both ways: the error must be logged in the failing row and absent from the others.
  EXPECT_EQ(engine.GetLog().ContainsError("Ad SDK initialization failed."), c.initFails);
}

// UnderWay stays at Started because no call is made, so no answer arrives to move it on. With two
// start-ups the first moves the flag off NotStarted and the second then asks for nothing: one call
// in all.
INSTANTIATE_TEST_SUITE_P(
    States, InitializeOnceTest,
    ::testing::Values(OnceCase{"NotStarted", State::NotStarted, 1, false, 1, State::Done},
                      OnceCase{"UnderWay", State::Started, 1, false, 0, State::Started},
                      OnceCase{"Done", State::Done, 1, false, 0, State::Done},
                      OnceCase{"TwoStartupsOneInitialization", State::NotStarted, 2, false, 1, State::Done},
                      OnceCase{"FailedGoesBackToNotStarted", State::NotStarted, 1, true, 1, State::NotStarted}),
    [](const ::testing::TestParamInfo<OnceCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AFailedInitializationIsTriedAgainByTheNextStartup) {
  network->SetInitSucceeds(false);
  StartWith(1);
  network->SetInitSucceeds(true);
  // Adds a start-up to the running scene, keeping the flag and the call record, so the count of 2
  // is the failed call plus the successful one.
  Between([&] { engine.CreateObject("LaterStartup").AddComponent<game::AdSdkStartup>(); });
  Frames(4);
  EXPECT_EQ(Initializations(), 2u);
  EXPECT_EQ(game::AdSdkStartup::initializeState, State::Done);
  EXPECT_TRUE(engine.GetLog().ContainsInOrder(
      {"Adapter SimulatedBidding is Ready", "Adapter SimulatedNetwork is Ready", "Ad SDK initialization complete."}));
}

struct ConsentCase {
  const char* name;
  ConsentMode mode;
  std::string error;  // the update's error text, for ConsentMode::Error
  bool interactable;
  bool popupShown;
  std::string_view line;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentOutcomeTest : public StartupTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOutcomeTest, SetsThePrivacyButtonAndThePopup) {
  const ConsentCase& c = GetParam();
  // Set before StartWith, because consent is asked for while its frames run.
  network->Settings().consent = c.mode;
  network->Settings().consentError = c.error;
  StartWith(1);
  EXPECT_TRUE(Logged(c.line));
  EXPECT_EQ(button->interactable, c.interactable);
  EXPECT_EQ(popup->ActiveSelf(), c.popupShown);
  EXPECT_EQ(text->text, c.popupShown ? c.error : "");
  // A consent error holds initialization back, so those rows expect no Initialize call and the
  // others exactly one.
  EXPECT_EQ(Initializations(), c.mode == ConsentMode::Error ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ConsentOutcomeTest,
    ::testing::Values(
        ConsentCase{"NotRequired", ConsentMode::NotRequired, "", false, false, "Ad SDK consent updated: NOT_REQUIRED"},
        ConsentCase{"Required", ConsentMode::Required, "", true, false, "Ad SDK consent updated: OBTAINED"},
        ConsentCase{"Error", ConsentMode::Error, "Consent form unavailable.", true, true,
                    "Failed to gather consent with error: Consent form unavailable."},
        ConsentCase{"ErrorWithoutText", ConsentMode::Error, "", false, false, "Failed to gather consent with error: "}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ThePrivacyFormReportsWhetherItOpened) {
  network->Settings().consent = ConsentMode::Required;
  StartWith(1);
  // ElementsAre accepts no extra lines, so the mark leaves out what start-up logged.
  Mark();
  Between([&] { button->Click(); });
  Frames(1);
  EXPECT_THAT(LinesSinceMark(), ElementsAre("Showing privacy options form.", "Privacy form opened successfully."));

  // Not required any more: the form refuses, and the refusal is shown like a consent error.
  network->Settings().consent = ConsentMode::NotRequired;
  // Asks the consent service directly, without start-up, so that it takes in the mode just changed
  // before the form is requested again.
  Between([&] { engine.GetService<engine::ads::AdSdk>()->Consent().Update({}, {}); });
  Frames(1);
  Mark();
  Between([&] { first->ShowPrivacyOptionsForm(); });
  Frames(1);
  EXPECT_TRUE(LoggedError("Failed to show consent privacy form with error: Privacy options are not required."));
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_EQ(text->text, "Privacy options are not required.");
  // The refusal leaves the button usable, so the player can try again.
  EXPECT_TRUE(button->interactable);
}

TEST_F(StartupTest, TheAdInspectorOpensOnceTheSdkIsInitialized) {
  // The consent error keeps start-up from initializing the SDK, which gives the inspector
  // something to refuse.
  network->Settings().consent = ConsentMode::Error;
  StartWith(1);
  Mark();
  Between([&] { first->OpenAdInspector(); });
  Frames(1);
  EXPECT_THAT(LinesSinceMark(), ElementsAre("Opening ad Inspector.",
                                            "Ad Inspector failed to open with error: The ad inspector needs an "
                                            "initialized SDK."));
  // The text was matched just above, so this checks only the level: the refusal is not logged as
  // an error.
  EXPECT_FALSE(LoggedError("Ad Inspector failed to open with error: The ad inspector needs an initialized SDK."));

  // Goes straight to the SDK, past the start-up object and its flag, so the only thing that
  // changes for the second attempt is the SDK's own state.
  engine.GetService<engine::ads::AdSdk>()->Initialize({});
  Frames(1);
  Mark();
  Between([&] { first->OpenAdInspector(); });
  Frames(1);
  EXPECT_THAT(LinesSinceMark(), ElementsAre("Opening ad Inspector.", "Ad Inspector opened successfully."));
}

}  // namespace
}  // namespace ads_test
