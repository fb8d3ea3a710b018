// The interstitial slot: High and Low tiers, each loaded, shown and reloaded after it closes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/ads/AdSdk.h"
#include "game/ads/AdUnitIds.h"

namespace game {

class InterstitialAdController : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "InterstitialAdController";
  /// The ad fields are not described (no field kind holds an SDK ad); scripts read them
  /// through "expect ads held".
  static void Describe(engine::TypeBuilder<InterstitialAdController>& b);

  /// on when an ad of this class has loaded, off when one is shown or destroyed; may be unset
  engine::Ref<engine::GameObject> AdLoadedStatus;
  std::string _adUnitIdHigh{kInterstitialHighAdUnitId};
  std::string _adUnitIdLow{kInterstitialLowAdUnitId};
  /// the loaded (or shown) ad of each tier; read and shown directly by the reward flows
  std::shared_ptr<engine::ads::FullScreenAd> _interstitialAdHigh;
  std::shared_ptr<engine::ads::FullScreenAd> _interstitialAdLow;

  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<InterstitialAdController> instance;

  void LoadAdHigh();
  void LoadAdLow();
  void ShowAd();
  void DestroyAd();
  /// Once per loaded ad: a close or a failed open reloads this tier.
  void RegisterReloadHandlerHigh(engine::ads::FullScreenAd& ad);
  void RegisterReloadHandlerLow(engine::ads::FullScreenAd& ad);

 protected:
  void OnFirstFrame() override;

 private:
  void DestroyTier(std::shared_ptr<engine::ads::FullScreenAd>& field);
};

}  // namespace game
