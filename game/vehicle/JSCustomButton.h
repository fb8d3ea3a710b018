// An on-screen driving button that remembers whether it is held and whether it was clicked.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Sits on a UI object. The pointer dispatcher (or a script) reports the pointer through the
/// three entry points, in the platform step of the frame; readers see the flags from then on.
class JSCustomButton : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSCustomButton";
  static void Describe(engine::TypeBuilder<JSCustomButton>& b);

  // Runtime state, public because the vehicle kit's readers test and consume it directly.
  /// true from pointer down on the button until pointer up
  bool isButtonPressed = false;
  /// set by a click (down and up on the button); stays set until a reader clears it
  bool isButtonClicked = false;

  void OnPointerDown() override;
  /// Also after the pointer left the button: a drag off the button lets go of it.
  void OnPointerUp() override;
  /// Only when the pointer went down and up on the button; the dispatcher decides that.
  void OnPointerClick() override;

  bool IsButtonPressed() const { return isButtonPressed; }
  bool IsButtonReleased() const { return !isButtonPressed; }
  /// Consumes the click: true once per click.
  bool IsButtonClicked();
};

}  // namespace game
