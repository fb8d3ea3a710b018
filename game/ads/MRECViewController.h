// The medium-rectangle slot: a banner at the bottom left in the start-of-play timeline and on the end screen.
#pragma once

#include <string_view>

#include "game/ads/BannerSlot.h"

namespace game {

class MRECViewController : public BannerSlot {
 public:
  static constexpr std::string_view TypeName = "MRECViewController";
  /// _bannerView is not described (no field kind holds an SDK view); scripts read it through
  /// "expect banner" and "expect ads held".
  static void Describe(engine::TypeBuilder<MRECViewController>& b);

  MRECViewController();

  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<MRECViewController> instance;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
