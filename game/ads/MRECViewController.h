// The medium-rectangle slot: a banner at the bottom left in the start-of-play timeline and on the end screen.
#pragma once

#include <string_view>

#include "game/ads/BannerSlot.h"

namespace game {

class MRECViewController : public BannerSlotClass<MRECViewController> {
 public:
  static constexpr std::string_view TypeName = "MRECViewController";
  MRECViewController();
};

}  // namespace game
