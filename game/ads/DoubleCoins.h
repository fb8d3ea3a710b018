// An inert doubling behaviour kept for scenes that still carry it: it only marks itself set up.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class DoubleCoins : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "DoubleCoins";
  static void Describe(engine::TypeBuilder<DoubleCoins>& b);

  /// 1 from construction on; read by nothing
  int i = 1;

  /// Does nothing: no ad, no coins.
  void ShowRewardedVideo();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
