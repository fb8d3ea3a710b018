// The rewarded slot's texts; a load that replaces an ad destroys it as DestroyAdHigh/Low do.
#include "game/ads/RewardedAdController.h"

#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

// Sets up the rewarded slot on the same two-tier base as the interstitial one, with its own
// format, texts, unit ids and fields. The destroys differ: each tier has its own operation, and
// the style asks for the status to go off when a load replaces an ad.
constexpr TieredAdSlotStyle kStyle{
    .format = engine::ads::FullScreenFormat::Rewarded,
    .tierTexts = {"Destroying rewarded ad.", "Loading rewarded ad.", "Rewarded ad failed to load an ad with error : ",
                  "Unexpected error: Rewarded load event fired with null ad and null error.",
                  "Rewarded ad loaded with response : "},
    .reloadTexts = {"Rewarded Ad full screen content closed.",
                    "Rewarded ad failed to open full screen content with error : "},
    .showingHigh = "Showing rewarded ad High.",
    .showingLow = "Showing rewarded ad Low.",
    .notReady = "Rewarded ad is not ready yet.",
    .grantedReward = "Rewarded ad granted a reward: ",
    .replacingSwitchesStatusOff = true};

}  // namespace

RewardedAdController::RewardedAdController() : TieredAdSlotClass(kStyle, kRewardedHighAdUnitId, kRewardedLowAdUnitId) {}

void RewardedAdController::Describe(engine::TypeBuilder<RewardedAdController>& b) {
  DescribeSlot(b, {{"DestroyAdHigh", &RewardedAdController::DestroyAdHigh},
                   {"DestroyAdLow", &RewardedAdController::DestroyAdLow}});
}

std::shared_ptr<engine::ads::FullScreenAd>& RewardedAdController::AdOf(engine::ads::AdTier tier) {
  // BonusScript and MeterScript test these two fields for a ready ad, so each tier must keep to
  // its own field.
  return tier == engine::ads::AdTier::High ? _rewardedAdHigh : _rewardedAdLow;
}

// Low is not in the list, so an ad held for that tier is left alone.
void RewardedAdController::DestroyAdHigh() { DestroyTiers({engine::ads::AdTier::High}); }
void RewardedAdController::DestroyAdLow() { DestroyTiers({engine::ads::AdTier::Low}); }

}  // namespace game
