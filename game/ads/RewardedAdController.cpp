// Rewarded loads, the tiered show and the reload after a close or a failed open.
#include "game/ads/RewardedAdController.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {
namespace {

// Keeps two rewarded ads, High and Low, supplied. The first frame schedules both loads, and each
// finished load stores its ad, subscribes the reload and switches the status object on. ShowAd
// tries High before Low; a close or failed open starts the same tier's load again. ShowAd only
// logs the earned reward, so code that pays the player must show the stored ad with a callback of
// its own.
constexpr FullScreenLoadTexts kLoadTexts{"Loading rewarded ad.", "Rewarded ad failed to load an ad with error : ",
                                         "Unexpected error: Rewarded load event fired with null ad and null error.",
                                         "Rewarded ad loaded with response : "};
constexpr ReloadTexts kReloadTexts{"Rewarded Ad full screen content closed.",
                                   "Rewarded ad failed to open full screen content with error : "};

}  // namespace

void RewardedAdController::Describe(engine::TypeBuilder<RewardedAdController>& b) {
  b.Operation("LoadAdHigh", &RewardedAdController::LoadAdHigh)
      .Operation("LoadAdLow", &RewardedAdController::LoadAdLow)
      .Operation("ShowAd", &RewardedAdController::ShowAd)
      .Operation("DestroyAdHigh", &RewardedAdController::DestroyAdHigh)
      .Operation("DestroyAdLow", &RewardedAdController::DestroyAdLow)
      .Field("AdLoadedStatus", &RewardedAdController::AdLoadedStatus, engine::FieldUse::Optional)
      .Field("_adUnitIdHigh", &RewardedAdController::_adUnitIdHigh)
      .Field("_adUnitIdLow", &RewardedAdController::_adUnitIdLow)
      .StaticField("instance", &instance);
}

void RewardedAdController::OnFirstFrame() {
  // The loads start 5 seconds of scaled time later, while instance is available at once, so
  // callers must expect empty tiers in between.
  Invoke(&RewardedAdController::LoadAdHigh, 5.0);
  Invoke(&RewardedAdController::LoadAdLow, 5.0);
  instance = this;
}

// Switches the status object off even when the tier is already empty, since that line stands
// outside the check.
void RewardedAdController::DestroyTier(std::shared_ptr<engine::ads::FullScreenAd>& field) {
  if (field) {
    GetLog().Info("Destroying rewarded ad.");
    field->Destroy();
    field.reset();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

void RewardedAdController::DestroyAdHigh() { DestroyTier(_rewardedAdHigh); }
void RewardedAdController::DestroyAdLow() { DestroyTier(_rewardedAdLow); }

void RewardedAdController::LoadAdHigh() {
  // The check matters: DestroyAdHigh would switch the status object off even for an empty tier,
  // hiding that a Low ad may be loaded.
  if (_rewardedAdHigh) DestroyAdHigh();
  RequestFullScreenAd(*this, engine::ads::FullScreenFormat::Rewarded, _adUnitIdHigh, kLoadTexts,
                      [this](std::shared_ptr<engine::ads::FullScreenAd> ad) {
                        // Store first, then subscribe through the field: ad is empty after the
                        // move.
                        _rewardedAdHigh = std::move(ad);
                        RegisterReloadHandlerHigh(*_rewardedAdHigh);
                        SwitchAdLoadedStatus(AdLoadedStatus, true);
                      });
}

void RewardedAdController::LoadAdLow() {
  if (_rewardedAdLow) DestroyAdLow();
  RequestFullScreenAd(*this, engine::ads::FullScreenFormat::Rewarded, _adUnitIdLow, kLoadTexts,
                      [this](std::shared_ptr<engine::ads::FullScreenAd> ad) {
                        _rewardedAdLow = std::move(ad);
                        RegisterReloadHandlerLow(*_rewardedAdLow);
                        SwitchAdLoadedStatus(AdLoadedStatus, true);
                      });
}

void RewardedAdController::RegisterReloadHandlerHigh(engine::ads::FullScreenAd& ad) {
  SubscribeReload(*this, ad, kReloadTexts, [this] { LoadAdHigh(); });
}

void RewardedAdController::RegisterReloadHandlerLow(engine::ads::FullScreenAd& ad) {
  SubscribeReload(*this, ad, kReloadTexts, [this] { LoadAdLow(); });
}

void RewardedAdController::ShowWithLoggedReward(engine::ads::FullScreenAd& ad) {
  // The callback runs later, when the reward is earned, and captures the log rather than this, so
  // it does not depend on the controller still existing. An amount of 10 and a type of coins gives
  // "Rewarded ad granted a reward: 10 coins".
  ad.Show([&log = GetLog()](const engine::ads::Reward& reward) {
    std::ostringstream line;
    line << "Rewarded ad granted a reward: " << reward.amount << ' ' << reward.type;
    log.Info(line.str());
  });
}

void RewardedAdController::ShowAd() {
  if (IsReady(_rewardedAdHigh)) {
    GetLog().Info("Showing rewarded ad High.");
    ShowWithLoggedReward(*_rewardedAdHigh);
  } else if (IsReady(_rewardedAdLow)) {
    GetLog().Info("Showing rewarded ad Low.");
    ShowWithLoggedReward(*_rewardedAdLow);
    // Only High is requested here, because Low is the ad on show and loading it now would destroy
    // it. Its reload handler refills it afterwards.
    LoadAdHigh();
  } else {
    GetLog().Error("Rewarded ad is not ready yet.");
    LoadAdHigh();
    LoadAdLow();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

}  // namespace game
