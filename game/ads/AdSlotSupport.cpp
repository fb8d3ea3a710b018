// The slots' shared load completion and reload handlers.
#include "game/ads/AdSlotSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

// Finds the ad SDK through a slot's engine and wraps its delayed answers. RequestFullScreenAd
// sends a load, and the answer reaches the slot's store callback only if an ad arrived.
// SubscribeReload then ties a new load to that ad's closed and failed-to-open events. The
// callbacks hold a Ref to the slot and test it first, since the slot can be destroyed in between.
engine::ads::AdSdk& AdSdkOf(const engine::Component& slot) {
  auto* sdk = slot.GetEngine().GetService<engine::ads::AdSdk>();
  // Aborting on a missing service is what lets this return a reference, so callers use the result
  // without a null test.
  if (!sdk) {
    std::fputs("game: an ad slot ran before the host installed the ad SDK\n", stderr);
    std::abort();
  }
  return *sdk;
}

bool IsReady(const std::shared_ptr<engine::ads::FullScreenAd>& ad) { return ad && ad->CanShowAd(); }

void SwitchAdLoadedStatus(const engine::Ref<engine::GameObject>& status, bool on) {
  if (engine::GameObject* o = status.GetLive()) o->SetActive(on);
}

void RequestFullScreenAd(engine::Behaviour& slot, engine::ads::FullScreenFormat format, const std::string& adUnitId,
                         const FullScreenLoadTexts& texts,
                         std::function<void(std::shared_ptr<engine::ads::FullScreenAd>)> store) {
  engine::Log& log = slot.GetEngine().GetLog();
  log.Info(texts.loading);
  engine::Ref<engine::Behaviour> self(&slot);
  // Capturing texts copies only its string_views, so the characters must outlive the pending load;
  // string literals do.
  AdSdkOf(slot).Load(format, adUnitId, engine::ads::AdRequest{},
                     [self, &log, texts, store = std::move(store)](std::shared_ptr<engine::ads::FullScreenAd> ad,
                                                                   std::optional<engine::ads::AdError> error) {
                       // Must stay ahead of store: the app-open slot's callback captures a raw
                       // this and would write into a destroyed slot.
                       if (!self.GetLive()) return;
                       // The error is tested first, so an answer carrying both an error and an ad
                       // counts as a failure and stores nothing.
                       if (error) {
                         log.Error(std::string(texts.failedToLoad) + error->message);
                       } else if (!ad) {
                         log.Error(texts.unexpected);
                       } else {
                         log.Info(std::string(texts.loaded) + ad->ResponseInfo());
                         store(std::move(ad));
                       }
                     });
}

void SubscribeReload(engine::Behaviour& slot, engine::ads::FullScreenAd& ad, const ReloadTexts& texts,
                     std::function<void()> reload) {
  engine::Log& log = slot.GetEngine().GetLog();
  engine::Ref<engine::Behaviour> self(&slot);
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
