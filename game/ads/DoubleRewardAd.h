// Three thousand five hundred coins for an ad, with a notice that says whether they were given.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

class DoubleRewardAd : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "DoubleRewardAd";
  static void Describe(engine::TypeBuilder<DoubleRewardAd>& b);

  /// coins paid per ad shown
  static constexpr int kCoins = 3500;

  /// notice: hidden at the first frame, then shown with the last outcome's text until the next
  engine::Ref<engine::Text> NointernetAccess;

  /// A button's call: "Reward Granted" and the coins as an ad opens, else (none ready, or it
  /// fails to open) "No Internet Access".
  void CoinsRewarded();

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
