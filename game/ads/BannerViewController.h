// The small banner slot: a standard banner at the top of the screen in the menu, the level and the end screen.
#pragma once

#include <string_view>

#include "game/ads/BannerSlot.h"

namespace game {

class BannerViewController : public BannerSlotClass<BannerViewController> {
 public:
  static constexpr std::string_view TypeName = "BannerViewController";
  BannerViewController();
};

}  // namespace game
