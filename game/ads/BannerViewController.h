// The small banner slot: a standard banner at the top of the screen in the menu, the level and the end screen.
#pragma once

#include <string_view>

#include "game/ads/BannerSlot.h"

namespace game {

class BannerViewController : public BannerSlot {
 public:
  static constexpr std::string_view TypeName = "BannerViewController";
  /// _bannerView is not described (no field kind holds an SDK view); scripts read it through
  /// "expect banner" and "expect ads held".
  static void Describe(engine::TypeBuilder<BannerViewController>& b);

  BannerViewController();

  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<BannerViewController> instance;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game
