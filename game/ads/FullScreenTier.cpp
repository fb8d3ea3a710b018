// A tier's destroy, its load completion and its reload handlers.
#include "game/ads/FullScreenTier.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {

// Takes one tier's ad through its life: destroyed out of the slot's field, loaded back into it,
// and reloaded after a close or a failed open. The functions keep no state of their own; the tier
// refers to the slot's field, and the callbacks check that the slot still lives before they act.
bool DestroyTierAd(engine::Behaviour& slot, const FullScreenTier& tier) {
  if (!tier.ad) return false;
  slot.GetEngine().GetLog().Info(tier.texts.destroying);
  tier.ad->Destroy();
  // The reset only drops the slot's share of the pointer, which is why Destroy is called
  // explicitly before it.
  tier.ad.reset();
  return true;
}

void LoadTierAd(engine::Behaviour& slot, const FullScreenTier& tier,
                std::function<void(engine::ads::FullScreenAd&)> stored) {
  engine::Log& log = slot.GetEngine().GetLog();
  log.Info(tier.texts.loading);
  // The tier may be gone when the completion runs, so the callback copies the texts and binds the
  // field itself, not the tier.
  engine::Ref<engine::Behaviour> self(&slot);
  // The field is a member of SLOT, alive whenever SELF is.
  AdSdkOf(slot).Load(tier.format, tier.adUnitId, engine::ads::AdRequest{},
                     [self, &log, &field = tier.ad, texts = tier.texts, stored = std::move(stored)](
                         std::shared_ptr<engine::ads::FullScreenAd> ad, std::optional<engine::ads::AdError> error) {
                       if (!self.GetLive()) return;
                       if (error) {
                         log.Error(std::string(texts.failedToLoad) + error->message);
                       } else if (!ad) {
                         log.Error(texts.unexpected);
                       } else {
                         log.Info(std::string(texts.loaded) + ad->ResponseInfo());
                         field = std::move(ad);
                         // STORED runs after the move, so it already finds the ad in the slot's
                         // field.
                         stored(*field);
                       }
                     });
}

void SubscribeReload(engine::Behaviour& slot, engine::ads::FullScreenAd& ad, const ReloadTexts& texts,
                     std::function<void()> reload) {
  engine::Log& log = slot.GetEngine().GetLog();
  engine::Ref<engine::Behaviour> self(&slot);
  // Each handler gets its own copy of RELOAD, as either event may be the one that comes.
  ad.Closed.Subscribe([self, &log, texts, reload] {
    if (!self.GetLive()) return;
    log.Info(texts.closed);
    reload();
  });
  ad.FailedToOpen.Subscribe([self, &log, texts, reload](const engine::ads::AdError& error) {
    if (!self.GetLive()) return;
    log.Error(std::string(texts.failedToOpen) + error.message);
    reload();
  });
}

}  // namespace game
