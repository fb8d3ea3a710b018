// One full-screen ad unit of a slot and the slot's field that holds its ad: the destroy that
// empties the field, the load that fills it again and the reload after a close or a failed open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/services/ads/AdSdk.h"

namespace game {

/// The lines of one full-screen format's loads and destroys, exactly as its slot writes them.
struct FullScreenTierTexts {
  std::string_view destroying;    ///< info, before the held ad is destroyed
  std::string_view loading;       ///< info, before the request
  std::string_view failedToLoad;  ///< error, followed by the error's text
  std::string_view unexpected;    ///< error, when neither an ad nor an error came
  std::string_view loaded;        ///< info, followed by the ad's response description
};

/// What a slot loads from which unit into which of its fields. The unit id and the field are the
/// slot's own members, so a tier is made where it is used and never kept.
struct FullScreenTier {
  engine::ads::FullScreenFormat format;
  const std::string& adUnitId;
  std::shared_ptr<engine::ads::FullScreenAd>& ad;
  const FullScreenTierTexts& texts;
};

/// If the field holds an ad: the destroying line, the SDK's destroy, the field emptied. True when
/// it held one; the slot decides whether its indicator goes off too.
bool DestroyTierAd(engine::Behaviour& slot, const FullScreenTier& tier);

/// Writes the loading line and asks the SDK for an ad of the tier's unit, leaving the field as it
/// is. The completion comes in a later frame and writes its line; a loaded ad goes into the field,
/// replacing what it holds then, and on to STORED (the slot's handlers and indicator). Nothing
/// happens once SLOT is destroyed.
void LoadTierAd(engine::Behaviour& slot, const FullScreenTier& tier,
                std::function<void(engine::ads::FullScreenAd&)> stored);

/// The lines of a tiered slot's reload handlers.
struct ReloadTexts {
  std::string_view closed;        ///< info
  std::string_view failedToOpen;  ///< error, followed by the error's text
};

/// After AD closes or fails to open: its line, then RELOAD (while SLOT lives). Handlers hold no
/// owning pointer to AD, so an ad and its handlers never keep each other alive.
void SubscribeReload(engine::Behaviour& slot, engine::ads::FullScreenAd& ad, const ReloadTexts& texts,
                     std::function<void()> reload);

}  // namespace game
