// A thousand coins for an ad, with the balance label refreshed.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

class CoinsReward : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CoinsReward";
  static void Describe(engine::TypeBuilder<CoinsReward>& b);

  /// coins paid per ad shown
  static constexpr int kCoins = 1000;

  /// the coin balance, refreshed by each reward
  engine::Ref<engine::Text> CoinsTxt;

  /// A button's call: pays as the waterfall's ad opens; no ad, or one that fails to open, no coins.
  void CoinsRewarded();
};

}  // namespace game
