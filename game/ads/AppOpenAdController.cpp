// App-open loads, the 4-second readiness check, expiry on the wall clock and the foreground show.
#include "game/ads/AppOpenAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {
namespace {

// Two blanks after "with": the line is kept exactly as the game has always written it.
constexpr FullScreenTierTexts kTexts{"Destroying app open ad.", "Loading app open ad.",
                                     "App open ad failed to load an ad with error : ",
                                     "Unexpected error: App open ad load event fired with  null ad and null error.",
                                     "App open ad loaded with response : "};

}  // namespace

void AppOpenAdController::Describe(engine::TypeBuilder<AppOpenAdController>& b) {
  b.Operation("LoadAd", &AppOpenAdController::LoadAd)
      .Operation("ShowAd", &AppOpenAdController::ShowAd)
      .Operation("DestroyAd", &AppOpenAdController::DestroyAd)
      .Operation("YourDesiredFunction", &AppOpenAdController::YourDesiredFunction)
      .Field("AdLoadedStatus", &AppOpenAdController::AdLoadedStatus, engine::FieldUse::Optional)
      .Field("_adUnitId", &AppOpenAdController::_adUnitId)
      .StaticField("instance", &instance)
      .Field("repeatInterval", &AppOpenAdController::repeatInterval)
      .Field("loadingbool", &AppOpenAdController::loadingbool);
}

void AppOpenAdController::OnCreated() {
  loadingbool = false;
  appStateSubscription_ =
      GetEngine().GetDevice().SubscribeAppState([this](engine::AppState state) { OnAppStateChanged(state); });
}

void AppOpenAdController::OnFirstFrame() {
  instance = this;
  StartRoutine(Readiness());
}

void AppOpenAdController::OnDestroyed() {
  // A host removed by the keep-one rule is destroyed before its creation step subscribed.
  if (appStateSubscription_ != 0) GetEngine().GetDevice().UnsubscribeAppState(appStateSubscription_);
  appStateSubscription_ = 0;
}

engine::Routine AppOpenAdController::Readiness() {
  while (true) {
    co_await engine::WaitSeconds(repeatInterval);
    YourDesiredFunction();
    co_await engine::WaitSeconds(repeatInterval);
  }
}

bool AppOpenAdController::ReadyBeforeExpiry() const {
  return IsReady(_appOpenAd) && GetEngine().GetDevice().Now() < _expireTime;
}

void AppOpenAdController::YourDesiredFunction() {
  GetLog().Info("This function is repeated every 4 seconds.");
  engine::Ref<AppOpenAdController> self(this);
  // An ad past _expireTime counts as not ready even when the network would still show it: kept,
  // it would be refused by every ShowAd and never replaced, and no app-open ad would appear again.
  AdSdkOf(*this).Initialize([self](std::optional<engine::ads::InitializationStatus>) {
    AppOpenAdController* s = self.GetLive();
    if (!s) return;
    if (s->ReadyBeforeExpiry()) {
      s->GetLog().Info("AppOpen is Ready");
    } else {
      s->GetLog().Info("AppOpen is Not Ready");
      s->LoadAd();
    }
  });
}

FullScreenTier AppOpenAdController::Tier() {
  return {engine::ads::FullScreenFormat::AppOpen, _adUnitId, _appOpenAd, kTexts};
}

void AppOpenAdController::LoadAd() {
  if (_appOpenAd) DestroyAd();
  LoadTierAd(*this, Tier(), [this](engine::ads::FullScreenAd& ad) {
    _expireTime = GetEngine().GetDevice().Now() + TIMEOUT;
    RegisterEventHandlers(ad);
    SwitchAdLoadedStatus(AdLoadedStatus, true);
  });
}

void AppOpenAdController::DestroyAd() {
  DestroyTierAd(*this, Tier());
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

void AppOpenAdController::RegisterEventHandlers(engine::ads::FullScreenAd& ad) {
  engine::Ref<AppOpenAdController> self(this);
  ad.Paid.Subscribe([self](const engine::ads::AdValue& value) {
    if (AppOpenAdController* s = self.GetLive())
      s->GetLog().Info("App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
  });
  ad.ImpressionRecorded.Subscribe([self] {
    if (AppOpenAdController* s = self.GetLive()) s->GetLog().Info("App open ad recorded an impression.");
  });
  ad.Clicked.Subscribe([self] {
    if (AppOpenAdController* s = self.GetLive()) s->GetLog().Info("App open ad was clicked.");
  });
  ad.Opened.Subscribe([self] {
    AppOpenAdController* s = self.GetLive();
    if (!s) return;
    s->GetLog().Info("App open ad full screen content opened.");
    SwitchAdLoadedStatus(s->AdLoadedStatus, false);
  });
  ad.Closed.Subscribe([self] {
    AppOpenAdController* s = self.GetLive();
    if (!s) return;
    s->GetLog().Info("App open ad full screen content closed.");
    s->LoadAd();
  });
  ad.FailedToOpen.Subscribe([self](const engine::ads::AdError& error) {
    AppOpenAdController* s = self.GetLive();
    if (!s) return;
    s->LoadAd();
    s->GetLog().Error("App open ad failed to open full screen content with error : " + error.message);
  });
}

void AppOpenAdController::ShowAd() {
  if (ReadyBeforeExpiry()) {
    GetLog().Info("Showing app open ad.");
    _appOpenAd->Show();
    loadingbool = true;
  } else {
    GetLog().Error("App open ad is not ready yet.");
    LoadAd();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

void AppOpenAdController::OnAppStateChanged(engine::AppState state) {
  GetLog().Info(std::string("App State changed to : ") + engine::AppStateName(state));
  if (state != engine::AppState::Foreground) return;
  // Decided as the return arrives: behind another full-screen ad the show would wait in the
  // network's queue and open the moment that ad closes, holding back its closed event, reload
  // and reward until the app-open ad closes too.
  if (AdSdkOf(*this).IsShowingFullScreenAd()) return;
  engine::Ref<AppOpenAdController> self(this);
  AdSdkOf(*this).Initialize([self](std::optional<engine::ads::InitializationStatus>) {
    AppOpenAdController* s = self.GetLive();
    if (s && s->ReadyBeforeExpiry()) s->ShowAd();
  });
}

}  // namespace game
