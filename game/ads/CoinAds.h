// An inert reward behaviour kept for scenes that still carry it: its button does nothing.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class CoinAds : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CoinAds";
  static void Describe(engine::TypeBuilder<CoinAds>& b);

  /// Does nothing: no ad, no coins.
  void ShowRewardedVideo();
};

}  // namespace game
