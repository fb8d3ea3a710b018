// The interstitial slot's texts; a load keeps the indicator as it is when it replaces an ad.
#include "game/ads/InterstitialAdController.h"

#include "game/ads/AdUnitIds.h"

namespace game {
namespace {

// Sets up the interstitial slot on the shared two-tier base: this table gives its format and
// texts, the constructor its unit ids, and AdOf the field behind each tier. The fields are public
// because the reward flows read them directly, while the destroy operation covers both tiers at
// once.
constexpr TieredAdSlotStyle kStyle{
    .format = engine::ads::FullScreenFormat::Interstitial,
    .tierTexts = {"Destroying interstitial ad.", "Loading interstitial ad.",
                  "Interstitial ad failed to load an ad with error : ",
                  "Unexpected error: Interstitial load event fired with null ad and null error.",
                  "Interstitial ad loaded with response : "},
    .reloadTexts = {"Interstitial Ad full screen content closed.",
                    "Interstitial ad failed to open full screen content with error : "},
    .showingHigh = "Showing interstitial ad High.",
    .showingLow = "Showing interstitial ad Low.",
    .notReady = "Interstitial ad is not ready yet.",
    .grantedReward = "",
    .replacingSwitchesStatusOff = false};

}  // namespace

InterstitialAdController::InterstitialAdController()
    : TieredAdSlotClass(kStyle, kInterstitialHighAdUnitId, kInterstitialLowAdUnitId) {}

void InterstitialAdController::Describe(engine::TypeBuilder<InterstitialAdController>& b) {
  DescribeSlot(b, {{"DestroyAd", &InterstitialAdController::DestroyAd}});
}

// Returned by reference so that a caller can fill or empty the slot's own pointer; with a copy,
// the member would stay unchanged.
std::shared_ptr<engine::ads::FullScreenAd>& InterstitialAdController::AdOf(engine::ads::AdTier tier) {
  // A tier that is not High is taken as Low.
  return tier == engine::ads::AdTier::High ? _interstitialAdHigh : _interstitialAdLow;
}

void InterstitialAdController::DestroyAd() { DestroyTiers({engine::ads::AdTier::High, engine::ads::AdTier::Low}); }

}  // namespace game
