// The warm-up step: network first, then the two banner slots and the four tiered fields in turn.
#include "game/ads/CheckingAds.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/RewardedAdController.h"

namespace game {

// Fills the ad slots once, at the object's first frame. Without a network it logs and stops;
// otherwise it requests a load for each slot that has no banner view or no ready ad. Full-screen
// ads arrive in later frames through the slots' own completions, so none is ready when this
// returns unless it was before. The slot instances are dereferenced untested and must be set by
// then.
void CheckingAds::Describe(engine::TypeBuilder<CheckingAds>&) {}

void CheckingAds::OnFirstFrame() {
  engine::Log& log = GetLog();
  // Returning here requests nothing, and this method does not wait for the network to come back.
  if (GetEngine().GetDevice().Reachability() == engine::NetworkReachability::NotReachable) {
    log.Info("No internet connection.");
    return;
  }
  log.Info("Internet is available!");

  // A banner view counts as ready even when its last load failed: only its existence is checked.
  if (BannerViewController::instance->_bannerView)
    log.Info("Small Banner ad High is Ready");
  else
    BannerViewController::instance->LoadAd(0);
  if (MRECViewController::instance->_bannerView)
    log.Info("MREC Banner ad High is Ready");
  else
    MRECViewController::instance->LoadAd(0);

  // The load is passed as a callable so that it runs only when the ad is null or cannot be shown.
  auto check = [&log](std::string_view name, const std::shared_ptr<engine::ads::FullScreenAd>& ad,
                      const std::function<void()>& load) {
    if (IsReady(ad)) {
      log.Info(std::string(name) + " is Ready");
    } else {
      log.Info(std::string(name) + " is Loading");
      load();
    }
  };
  RewardedAdController& rewarded = *RewardedAdController::instance;
  InterstitialAdController& interstitial = *InterstitialAdController::instance;
  // The tiers are checked independently: a ready High does not spare Low its load, which leaves
  // the waterfall something to fall back on.
  check("Rewarded ad High", rewarded._rewardedAdHigh, [&] { rewarded.LoadAdHigh(); });
  check("Rewarded ad Low", rewarded._rewardedAdLow, [&] { rewarded.LoadAdLow(); });
  check("Interstitial ad High", interstitial._interstitialAdHigh, [&] { interstitial.LoadAdHigh(); });
  check("Interstitial ad Low", interstitial._interstitialAdLow, [&] { interstitial.LoadAdLow(); });
}

}  // namespace game
