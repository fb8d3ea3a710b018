// The loading screen's tip: one of the game's hints, a different one from launch to launch.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

/// Picks its tip in its creation step from the device's wall clock (the second of the launch),
/// so each launch shows the next hint and the game's random draws stay as they were.
class LoadingTips : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "LoadingTips";
  static void Describe(engine::TypeBuilder<LoadingTips>& b);

  /// Every hint, on the keys, the garage, the rewards and the pointer.
  static std::span<const std::string_view> Tips();

  engine::Ref<engine::Text> Tip;
  /// index into Tips() of the one shown
  int shown = 0;

 protected:
  void OnCreated() override;
};

}  // namespace game
