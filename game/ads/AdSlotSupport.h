// What the ad slots share: the SDK they talk to, the ready test, the loaded indicator and the
// handling of a full-screen load's completion and reload events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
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

/// The lines of one full-screen load, exactly as the slot writes them.
struct FullScreenLoadTexts {
  std::string_view loading;       // info, before the request
  std::string_view failedToLoad;  // error, followed by the error's text
  std::string_view unexpected;    // error, when neither an ad nor an error came
  std::string_view loaded;        // info, followed by the ad's response description
};

/// Writes the loading line and asks the SDK for an ad. The completion comes in a later frame;
/// it writes its line and hands a loaded ad to STORE, and does nothing once SLOT is destroyed.
void RequestFullScreenAd(engine::Behaviour& slot, engine::ads::FullScreenFormat format, const std::string& adUnitId,
                         const FullScreenLoadTexts& texts,
                         std::function<void(std::shared_ptr<engine::ads::FullScreenAd>)> store);

/// The lines of a tiered slot's reload handlers.
struct ReloadTexts {
  std::string_view closed;        // info
  std::string_view failedToOpen;  // error, followed by the error's text
};

/// After AD closes or fails to open: its line, then RELOAD (while SLOT lives). Handlers hold no
/// owning pointer to AD, so an ad and its handlers never keep each other alive.
void SubscribeReload(engine::Behaviour& slot, engine::ads::FullScreenAd& ad, const ReloadTexts& texts,
                     std::function<void()> reload);

}  // namespace game
