// The rewarded slot: High and Low tiers, each loaded, shown and reloaded after it closes. Its own
// ShowAd serves scene buttons: the reward is only written to the log, never granted.
#pragma once

#include <memory>
#include <string_view>

#include "game/ads/TieredAdSlot.h"

namespace game {

class RewardedAdController : public TieredAdSlotClass<RewardedAdController> {
 public:
  static constexpr std::string_view TypeName = "RewardedAdController";
  /// The ad fields are not described (no field kind holds an SDK ad); scripts read them
  /// through "expect ads held".
  static void Describe(engine::TypeBuilder<RewardedAdController>& b);

  RewardedAdController();

  /// the loaded (or shown) ad of each tier; read and shown directly by the reward flows
  std::shared_ptr<engine::ads::FullScreenAd> _rewardedAdHigh;
  std::shared_ptr<engine::ads::FullScreenAd> _rewardedAdLow;

  /// The tier's ad goes, if held; the indicator goes off either way.
  void DestroyAdHigh();
  void DestroyAdLow();

 private:
  std::shared_ptr<engine::ads::FullScreenAd>& AdOf(engine::ads::AdTier tier) override;
};

}  // namespace game
