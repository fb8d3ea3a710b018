// Pointer events into the held and click flags of an on-screen driving button.
#include "game/vehicle/JSCustomButton.h"

namespace game {

// Turns pointer events into two flags that readers poll: the held flag follows down and up, while
// the click flag stays latched until a read takes it.
void JSCustomButton::Describe(engine::TypeBuilder<JSCustomButton>& b) {
  b.Operation("OnPointerDown", &JSCustomButton::OnPointerDown)
      .Operation("OnPointerUp", &JSCustomButton::OnPointerUp)
      .Operation("OnPointerClick", &JSCustomButton::OnPointerClick)
      .Field("isButtonPressed", &JSCustomButton::isButtonPressed)
      .Field("isButtonClicked", &JSCustomButton::isButtonClicked);
}

void JSCustomButton::OnPointerDown() { isButtonPressed = true; }

void JSCustomButton::OnPointerUp() { isButtonPressed = false; }

void JSCustomButton::OnPointerClick() { isButtonClicked = true; }

bool JSCustomButton::IsButtonClicked() {
  const bool clicked = isButtonClicked;
  // Cleared on read, so two clicks before one read count once.
  isButtonClicked = false;
  return clicked;
}

}  // namespace game
