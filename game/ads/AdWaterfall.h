// The one order in which every reward flow looks for an ad, and the slots it reloads afterwards.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

/// What a reward flow does around the ad; each action may be left empty.
struct AdFlowActions {
  /// right before the chosen ad is shown
  std::function<void()> beforeShow;
  /// as soon as the show request has returned, whether or not the player watches the ad
  std::function<void()> reward;
  /// when a rewarded ad reports its reward (rewarded High and Low only)
  std::function<void()> rewardCallback;
  /// when no slot holds a ready ad, before the reloads
  std::function<void()> noAd;
};

/// The actions of a flow with an outcome notice: NOTICE shows SHOWN right before the ad, and "No
/// Internet Access" when there is none. NOTICE is the flow's own field, read as an action runs,
/// which is inside AdWaterfall::ShowAd.
AdFlowActions NoticeActions(const engine::Ref<engine::Text>& notice, std::string_view shown);

class AdWaterfall {
 public:
  /// Shows the first ready ad of rewarded High, rewarded Low, interstitial High, interstitial
  /// Low and reloads exactly the slots found not ready before it. Needs the rewarded and
  /// interstitial slots to stand (their instance set). Does not touch AdLoadedStatus. While a
  /// full-screen ad is up it does nothing at all: no action, no line, no reload.
  static void ShowAd(const AdFlowActions& actions);
};

}  // namespace game
