// The tiered load, show and reload, written once for both tiered slots.
#include "game/ads/TieredAdSlot.h"

#include <sstream>

#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {

using engine::ads::AdTier;

// Runs both tiers through one load, show and reload cycle, with the derived class supplying each
// tier's ad field and the style its texts. A loaded ad gets a reload handler that leads back to
// LoadTier, so the cycle sustains itself per tier.
FullScreenTier TieredAdSlot::Tier(AdTier tier) {
  return {style_.format, tier == AdTier::High ? _adUnitIdHigh : _adUnitIdLow, AdOf(tier), style_.tierTexts};
}

void TieredAdSlot::DestroyTiers(std::initializer_list<AdTier> tiers) {
  for (AdTier tier : tiers) DestroyTierAd(*this, Tier(tier));
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

void TieredAdSlot::LoadTier(AdTier tier) {
  // A held ad goes before its replacement is requested; a first load destroys nothing and so
  // leaves the status alone.
  if (DestroyTierAd(*this, Tier(tier)) && style_.replacingSwitchesStatusOff)
    SwitchAdLoadedStatus(AdLoadedStatus, false);
  LoadTierAd(*this, Tier(tier), [this, tier](engine::ads::FullScreenAd& ad) {
    RegisterReloadHandler(tier, ad);
    SwitchAdLoadedStatus(AdLoadedStatus, true);
  });
}

void TieredAdSlot::LoadAdHigh() { LoadTier(AdTier::High); }
void TieredAdSlot::LoadAdLow() { LoadTier(AdTier::Low); }

void TieredAdSlot::RegisterReloadHandler(AdTier tier, engine::ads::FullScreenAd& ad) {
  SubscribeReload(*this, ad, style_.reloadTexts, [this, tier] { LoadTier(tier); });
}

void TieredAdSlot::RegisterReloadHandlerHigh(engine::ads::FullScreenAd& ad) { RegisterReloadHandler(AdTier::High, ad); }
void TieredAdSlot::RegisterReloadHandlerLow(engine::ads::FullScreenAd& ad) { RegisterReloadHandler(AdTier::Low, ad); }

void TieredAdSlot::Show(engine::ads::FullScreenAd& ad) {
  if (style_.grantedReward.empty()) {
    ad.Show();
    return;
  }
  // Captures the log and text rather than this, so a late reward does not reach into the slot.
  ad.Show([&log = GetLog(), text = style_.grantedReward](const engine::ads::Reward& reward) {
    std::ostringstream line;
    line << text << reward.amount << ' ' << reward.type;
    log.Info(line.str());
  });
}

void TieredAdSlot::ShowAd() {
  if (IsReady(AdOf(AdTier::High))) {
    GetLog().Info(style_.showingHigh);
    Show(*AdOf(AdTier::High));
  } else if (IsReady(AdOf(AdTier::Low))) {
    GetLog().Info(style_.showingLow);
    Show(*AdOf(AdTier::Low));
    // Low shows only when High was not ready, so High is requested again now; Low waits for its
    // own reload handler.
    LoadAdHigh();
  } else {
    GetLog().Error(style_.notReady);
    LoadAdHigh();
    LoadAdLow();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

}  // namespace game
