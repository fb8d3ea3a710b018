// The one order in which every reward flow looks for an ad, and the slots it reloads afterwards.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

/// What a reward flow does around the ad; each action may be left empty. Only beforeShow, and
/// noAd when no slot is ready, run inside AdWaterfall::ShowAd; the others run in a later
/// platform step, so an action that reaches a behaviour holds it through WhileLive.
struct AdFlowActions {
  /// right before the chosen ad is shown
  std::function<void()> beforeShow;
  /// when the network reports that the ad opened: the ad still on screen and the game paused
  /// under it, so the reward is paid before the player can have watched it to its end
  std::function<void()> reward;
  /// when a rewarded ad reports its reward (rewarded High and Low only)
  std::function<void()> rewardCallback;
  /// when no slot holds a ready ad, before the reloads; or when the chosen ad fails to open
  std::function<void()> noAd;
  /// when a rewarded ad closes without having reported its reward (rewarded High and Low only)
  std::function<void()> noReward;
};

/// ACT(behaviour) while BEHAVIOUR is live; nothing once it is destroyed or freed.
template <class B, class Act>
std::function<void()> WhileLive(B& behaviour, Act act) {
  return [self = engine::Ref<B>(&behaviour), act = std::move(act)] {
    if (B* live = self.GetLive()) act(*live);
  };
}

/// NOTICE shown with TEXT, while the notice is live; TEXT must outlive the action (a literal).
std::function<void()> ShowNotice(engine::Ref<engine::Text> notice, std::string_view text);

/// The actions of a flow with an outcome notice: NOTICE shows SHOWN right before the ad, and "No
/// Internet Access" when there is none or it fails to open.
AdFlowActions NoticeActions(engine::Ref<engine::Text> notice, std::string_view shown);

class AdWaterfall {
 public:
  /// Shows the first ready ad of rewarded High, rewarded Low, interstitial High, interstitial
  /// Low and reloads exactly the slots found not ready before it. Needs the rewarded and
  /// interstitial slots to stand (their instance set). Does not touch AdLoadedStatus. From a
  /// show until the network reports whether it opened, and while a full-screen ad is up, it
  /// does nothing at all: no action, no line, no reload.
  static void ShowAd(const AdFlowActions& actions);
};

}  // namespace game
