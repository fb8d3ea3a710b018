// What the ad slots share: the SDK they talk to, the ready test and the loaded indicator.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/ads/AdSdk.h"

namespace game {

/// The SDK the host installed; running the slots without one is a programmer error.
engine::ads::AdSdk& AdSdkOf(const engine::Component& slot);

/// AD is there and the SDK would show it now.
bool IsReady(const std::shared_ptr<engine::ads::FullScreenAd>& ad);

/// The optional indicator of a slot; an unset (or freed) one is skipped.
void SwitchAdLoadedStatus(const engine::Ref<engine::GameObject>& status, bool on);

}  // namespace game
