// Interstitial loads, the tiered show and the reload after a close or a failed open.
#include "game/ads/InterstitialAdController.h"

#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {
namespace {

constexpr FullScreenLoadTexts kLoadTexts{"Loading interstitial ad.",
                                         "Interstitial ad failed to load an ad with error : ",
                                         "Unexpected error: Interstitial load event fired with null ad and null error.",
                                         "Interstitial ad loaded with response : "};
constexpr ReloadTexts kReloadTexts{"Interstitial Ad full screen content closed.",
                                   "Interstitial ad failed to open full screen content with error : "};

}  // namespace

void InterstitialAdController::Describe(engine::TypeBuilder<InterstitialAdController>& b) {
  b.Operation("LoadAdHigh", &InterstitialAdController::LoadAdHigh)
      .Operation("LoadAdLow", &InterstitialAdController::LoadAdLow)
      .Operation("ShowAd", &InterstitialAdController::ShowAd)
      .Operation("DestroyAd", &InterstitialAdController::DestroyAd)
      .Field("AdLoadedStatus", &InterstitialAdController::AdLoadedStatus, engine::FieldUse::Optional)
      .Field("_adUnitIdHigh", &InterstitialAdController::_adUnitIdHigh)
      .Field("_adUnitIdLow", &InterstitialAdController::_adUnitIdLow)
      .StaticField("instance", &instance);
}

void InterstitialAdController::OnFirstFrame() {
  Invoke(&InterstitialAdController::LoadAdHigh, 5.0);
  Invoke(&InterstitialAdController::LoadAdLow, 5.0);
  instance = this;
}

void InterstitialAdController::DestroyTier(std::shared_ptr<engine::ads::FullScreenAd>& field) {
  if (!field) return;
  GetLog().Info("Destroying interstitial ad.");
  field->Destroy();
  field.reset();
}

void InterstitialAdController::LoadAdHigh() {
  DestroyTier(_interstitialAdHigh);
  RequestFullScreenAd(*this, engine::ads::FullScreenFormat::Interstitial, _adUnitIdHigh, kLoadTexts,
                      [this](std::shared_ptr<engine::ads::FullScreenAd> ad) {
                        _interstitialAdHigh = std::move(ad);
                        RegisterReloadHandlerHigh(*_interstitialAdHigh);
                        SwitchAdLoadedStatus(AdLoadedStatus, true);
                      });
}

void InterstitialAdController::LoadAdLow() {
  DestroyTier(_interstitialAdLow);
  RequestFullScreenAd(*this, engine::ads::FullScreenFormat::Interstitial, _adUnitIdLow, kLoadTexts,
                      [this](std::shared_ptr<engine::ads::FullScreenAd> ad) {
                        _interstitialAdLow = std::move(ad);
                        RegisterReloadHandlerLow(*_interstitialAdLow);
                        SwitchAdLoadedStatus(AdLoadedStatus, true);
                      });
}

void InterstitialAdController::RegisterReloadHandlerHigh(engine::ads::FullScreenAd& ad) {
  SubscribeReload(*this, ad, kReloadTexts, [this] { LoadAdHigh(); });
}

void InterstitialAdController::RegisterReloadHandlerLow(engine::ads::FullScreenAd& ad) {
  SubscribeReload(*this, ad, kReloadTexts, [this] { LoadAdLow(); });
}

void InterstitialAdController::ShowAd() {
  if (IsReady(_interstitialAdHigh)) {
    GetLog().Info("Showing interstitial ad High.");
    _interstitialAdHigh->Show();
  } else if (IsReady(_interstitialAdLow)) {
    GetLog().Info("Showing interstitial ad Low.");
    _interstitialAdLow->Show();
    LoadAdHigh();
  } else {
    GetLog().Error("Interstitial ad is not ready yet.");
    LoadAdHigh();
    LoadAdLow();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

void InterstitialAdController::DestroyAd() {
  DestroyTier(_interstitialAdHigh);
  DestroyTier(_interstitialAdLow);
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

}  // namespace game
