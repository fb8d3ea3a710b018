// The unlock by ad: the level list's marker trades a rewarded ad for one more unlocked level.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/frontend/PlayScreen.h"

namespace game {

/// The unlock is given as the ad opens; with no ad ready, or one that fails to open, nothing changes.
class NextLevelAds : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "NextLevelAds";
  static void Describe(engine::TypeBuilder<NextLevelAds>& b);

  /// the menu's controller, whose UnlockOneLevel gives the reward
  engine::Ref<PlayScreen> NextLvl;

  void NextLevelRewarded();
};

}  // namespace game
