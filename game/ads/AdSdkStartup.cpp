// The start-up steps before the first frame, the consent round, and the two button operations.
#include "game/ads/AdSdkStartup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

// Prepares the ad SDK, runs the consent round and initializes the SDK once requests are allowed.
// Control goes from OnFirstFrame through the consent update and, if that succeeds, the consent
// form; both outcomes end in ConsentGathered. Initialization can be asked for before and after the
// round, and the class-wide state keeps a second request from starting it again. Callbacks that
// use the object hold a Ref and stop if it is gone.
std::vector<std::string> TestDeviceIds() { return {kTestDeviceIds.begin(), kTestDeviceIds.end()}; }

std::optional<std::string> MessageOf(const std::optional<engine::ads::AdError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}

}  // namespace

void AdSdkStartup::Describe(engine::TypeBuilder<AdSdkStartup>& b) {
  b.Operation("OpenAdInspector", &AdSdkStartup::OpenAdInspector)
      .Operation("ShowPrivacyOptionsForm", &AdSdkStartup::ShowPrivacyOptionsForm)
      .Field("PrivacyButton", &AdSdkStartup::PrivacyButton)
      .Field("ErrorPopup", &AdSdkStartup::ErrorPopup)
      .Field("ErrorText", &AdSdkStartup::ErrorText)
      .StaticField("initializeState", &initializeState, InitializeState::NotStarted);
}

void AdSdkStartup::OnFirstFrame() {
  engine::ads::AdSdk& sdk = AdSdkOf(*this);
  // The slots' handlers switch scene objects, which only the main thread may touch.
  sdk.SetDeliverEventsOnMainThread(true);
  sdk.SetTestDeviceIds(TestDeviceIds());
  // Consent may already allow requests before this round has finished, and then initialization
  // does not wait for it. The later attempt in ConsentGathered returns early unless this one has
  // failed by then.
  if (sdk.Consent().CanRequestAds()) InitializeOnce();
  GetLog().Info("Ad SDK gathering consent.");
  GatherConsent();
}

void AdSdkStartup::GatherConsent() {
  GetLog().Info("Gathering consent.");
  engine::ads::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugGeographyEnabled = false;
  parameters.testDeviceIds = TestDeviceIds();
  // The answer may arrive after this object is destroyed, so the callbacks capture a Ref and look
  // the object up again instead of capturing this.
  engine::Ref<AdSdkStartup> self(this);
  AdSdkOf(*this).Consent().Update(parameters, [self](std::optional<engine::ads::AdError> error) {
    AdSdkStartup* s = self.GetLive();
    if (!s) return;
    // Must run before UpdateErrorPopup, here and in the form's callback: it sets the button from
    // the consent service alone and would undo the popup step's forced enabling.
    s->UpdatePrivacyButton();
    // A failed update skips the form but still reaches ConsentGathered, which initializes if the
    // service allows requests despite the error.
    if (error) {
      s->UpdateErrorPopup(error->message);
      s->ConsentGathered(error->message);
      return;
    }
    AdSdkOf(*s).Consent().LoadAndShowFormIfRequired([self](std::optional<engine::ads::AdError> formError) {
      AdSdkStartup* s = self.GetLive();
      if (!s) return;
      s->UpdatePrivacyButton();
      s->UpdateErrorPopup(MessageOf(formError));
      s->ConsentGathered(MessageOf(formError));
    });
  });
}

void AdSdkStartup::ConsentGathered(const std::optional<std::string>& error) {
  engine::ads::ConsentService& consent = AdSdkOf(*this).Consent();
  if (error)
    GetLog().Error("Failed to gather consent with error: " + *error);
  else
    GetLog().Info(std::string("Ad SDK consent updated: ") + engine::ads::ConsentStatusName(consent.Status()));
  // Asked whether or not there was an error, because permission comes from the service's state and
  // not from the outcome of this round.
  if (consent.CanRequestAds()) InitializeOnce();
}

void AdSdkStartup::InitializeOnce() {
  if (initializeState != InitializeState::NotStarted) return;
  // Set before the call, so a request made while initialization is still running finds Started and
  // returns.
  initializeState = InitializeState::Started;
  GetLog().Info("Initializing the ad SDK.");
  // The flag is class-wide, so the completion settles it even if this object is gone by then.
  AdSdkOf(*this).Initialize([&log = GetLog()](std::optional<engine::ads::InitializationStatus> status) {
    if (!status) {
      log.Error("Ad SDK initialization failed.");
      // Going back to NotStarted lets a later InitializeOnce try again; nothing here retries by
      // itself.
      initializeState = InitializeState::NotStarted;
      return;
    }
    for (const auto& [adapter, state] : status->adapters) log.Info("Adapter " + adapter + " is " + state);
    log.Info("Ad SDK initialization complete.");
    initializeState = InitializeState::Done;
  });
}

void AdSdkStartup::UpdatePrivacyButton() {
  if (engine::Button* button = PrivacyButton.GetLive())
    button->interactable = AdSdkOf(*this).Consent().PrivacyOptionsRequired();
}

void AdSdkStartup::UpdateErrorPopup(const std::optional<std::string>& error) {
  // An error with empty text is treated like no error here: the popup stays as it was and the
  // button is not forced on.
  if (!error || error->empty()) return;
  if (engine::Text* text = ErrorText.GetLive()) text->text = *error;
  if (engine::GameObject* popup = ErrorPopup.GetLive()) popup->SetActive(true);
  if (engine::Button* button = PrivacyButton.GetLive()) button->interactable = true;
}

void AdSdkStartup::OpenAdInspector() {
  GetLog().Info("Opening ad Inspector.");
  engine::Ref<AdSdkStartup> self(this);
  AdSdkOf(*this).OpenAdInspector([self](std::optional<engine::ads::AdError> error) {
    AdSdkStartup* s = self.GetLive();
    if (!s) return;
    if (error)
      s->GetLog().Info("Ad Inspector failed to open with error: " + error->message);
    else
      s->GetLog().Info("Ad Inspector opened successfully.");
  });
}

void AdSdkStartup::ShowPrivacyOptionsForm() {
  GetLog().Info("Showing privacy options form.");
  engine::Ref<AdSdkStartup> self(this);
  AdSdkOf(*this).Consent().ShowPrivacyOptionsForm([self](std::optional<engine::ads::AdError> error) {
    AdSdkStartup* s = self.GetLive();
    if (!s) return;
    // Refreshed on success and failure alike, and before the popup step, which may enable the
    // button again.
    s->UpdatePrivacyButton();
    if (error) {
      s->GetLog().Error("Failed to show consent privacy form with error: " + error->message);
      s->UpdateErrorPopup(error->message);
    } else {
      s->GetLog().Info("Privacy form opened successfully.");
    }
  });
}

}  // namespace game
