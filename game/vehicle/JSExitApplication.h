// Quits on Escape and flips between a window and full screen on Page Up.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class JSExitApplication : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSExitApplication";
  static void Describe(engine::TypeBuilder<JSExitApplication>& b);

  /// Flips the believed display state: into full screen at the display's resolution, or back
  /// to the window size remembered when full screen was entered. Needs the Screen service.
  void ToggleFullscreen();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// what this behaviour believes the display shows; the player may have changed it meanwhile
  bool isFullscreen = false;
  /// pixels, the window to return to when leaving full screen
  std::int32_t screenWidth = 0;
  /// pixels, the window to return to when leaving full screen
  std::int32_t screenHeight = 0;
};

}  // namespace game
