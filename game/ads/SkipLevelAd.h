// The end screen's skip by ad: after the ad request the lost level counts as passed.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/endScreen.h"

namespace game {

/// Sits on the lose panel with its offer, so its first-frame step runs when that panel shows.
class SkipLevelAd : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "SkipLevelAd";
  static void Describe(engine::TypeBuilder<SkipLevelAd>& b);

  /// notice: hidden at the first frame, then shown with the last outcome's text
  engine::Ref<engine::Text> NointernetAccess;
  /// the scene's end screen, which takes the skip
  engine::Ref<endScreen> SkipBtn;
  /// the skip offer (its button); hidden where the skip takes no level (level 20, the free modes)
  engine::Ref<engine::GameObject> skipAd;

  /// The offer's call: "Next Level Opened" and the skip as an ad opens, else "No Internet
  /// Access" and the scene stays. The skip itself counts once (endScreen.SkipLevelReward).
  void SkipAdRewarded();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
