// The rewarded slot's texts; a load that replaces an ad destroys it as DestroyAdHigh/Low do.
#include "game/ads/RewardedAdController.h"

#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

constexpr TieredAdSlotStyle kStyle{
    engine::ads::FullScreenFormat::Rewarded,
    {"Destroying rewarded ad.", "Loading rewarded ad.", "Rewarded ad failed to load an ad with error : ",
     "Unexpected error: Rewarded load event fired with null ad and null error.", "Rewarded ad loaded with response : "},
    {"Rewarded Ad full screen content closed.", "Rewarded ad failed to open full screen content with error : "},
    "Showing rewarded ad High.",
    "Showing rewarded ad Low.",
    "Rewarded ad is not ready yet.",
    "Rewarded ad granted a reward: ",
    true};

}  // namespace

RewardedAdController::RewardedAdController() : TieredAdSlotClass(kStyle, kRewardedHighAdUnitId, kRewardedLowAdUnitId) {}

void RewardedAdController::Describe(engine::TypeBuilder<RewardedAdController>& b) {
  DescribeSlot(b, {{"DestroyAdHigh", &RewardedAdController::DestroyAdHigh},
                   {"DestroyAdLow", &RewardedAdController::DestroyAdLow}});
}

std::shared_ptr<engine::ads::FullScreenAd>& RewardedAdController::AdOf(engine::ads::AdTier tier) {
  return tier == engine::ads::AdTier::High ? _rewardedAdHigh : _rewardedAdLow;
}

void RewardedAdController::DestroyAdHigh() { DestroyTiers({engine::ads::AdTier::High}); }
void RewardedAdController::DestroyAdLow() { DestroyTiers({engine::ads::AdTier::Low}); }

}  // namespace game
