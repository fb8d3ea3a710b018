// The on-screen driving buttons step aside while a gamepad drives, and come back on touch or mouse.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Sits on the driving buttons' canvas. A button switched off mid-press is let go first, since
/// the pointer's release no longer reaches it.
class DrivingButtonsShown : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "DrivingButtonsShown";
  static void Describe(engine::TypeBuilder<DrivingButtonsShown>& b);

  /// the buttons' objects, each carrying a JSCustomButton; off while a gamepad is in use
  std::vector<engine::Ref<engine::GameObject>> buttons;

 protected:
  /// Step 4, after the platform step took this frame's input.
  void OnFrame() override;
};

}  // namespace game
