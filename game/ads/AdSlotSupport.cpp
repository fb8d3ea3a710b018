// The SDK lookup, the ready test and the indicator switch of every slot.
#include "game/ads/AdSlotSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"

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

}  // namespace game
