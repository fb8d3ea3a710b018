// The interstitial slot: High and Low tiers, each loaded, shown and reloaded after it closes.
#pragma once

#include <memory>
#include <string_view>

#include "game/ads/TieredAdSlot.h"

namespace game {

class InterstitialAdController : public TieredAdSlotClass<InterstitialAdController> {
 public:
  static constexpr std::string_view TypeName = "InterstitialAdController";
  /// The ad fields are not described (no field kind holds an SDK ad); scripts read them
  /// through "expect ads held".
  static void Describe(engine::TypeBuilder<InterstitialAdController>& b);

  InterstitialAdController();

  /// the loaded (or shown) ad of each tier; read and shown directly by the reward flows
  std::shared_ptr<engine::ads::FullScreenAd> _interstitialAdHigh;
  std::shared_ptr<engine::ads::FullScreenAd> _interstitialAdLow;

  /// Both tiers' ads go, and the indicator goes off once at the end.
  void DestroyAd();

 private:
  std::shared_ptr<engine::ads::FullScreenAd>& AdOf(engine::ads::AdTier tier) override;
};

}  // namespace game
