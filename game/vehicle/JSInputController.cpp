// Keys (a letter or its arrow) and held buttons into a snapped throttle and a rate-limited steering value, every frame.
#include "game/vehicle/JSInputController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/vehicle/DriveKeys.h"
#include "game/vehicle/VehicleMath.h"

namespace game {

// Turns driving keys and on-screen buttons into verticalInput and horizontalInput once per frame.
// Throttle is rebuilt from zero each time, while steering continues from its previous value, so
// horizontalInput is both result and state. The frame step leaves the light and siren buttons and
// the camera list alone; JSCameraSwitcher reads that list.
void JSInputController::Describe(engine::TypeBuilder<JSInputController>& b) {
  b.Field("accelerateButton", &JSInputController::accelerateButton)
      .Field("revButton", &JSInputController::revButton)
      .Field("leftButton", &JSInputController::leftButton)
      .Field("rightButton", &JSInputController::rightButton)
      .Field("brakeButton", &JSInputController::brakeButton)
      .Field("headLightsButton", &JSInputController::headLightsButton)
      .Field("sirenButton", &JSInputController::sirenButton)
      .Field("signalLightsButton", &JSInputController::signalLightsButton)
      .Field("extraLightsButton", &JSInputController::extraLightsButton)
      .Field("steerSpeed", &JSInputController::steerSpeed)
      .Field("verticalInput", &JSInputController::verticalInput)
      .Field("horizontalInput", &JSInputController::horizontalInput)
      .Field("cameras", &JSInputController::cameras);
}

void JSInputController::OnFrame() {
  const engine::Input& input = GetInput();

  // Forward wins over backward, and left over right, when both are held.
  verticalInput = 0.0f;
  // A held key skips the button test; otherwise the button reference is followed unchecked, so the
  // scene must set it.
  if (Held(input, DriveKeys::forward) || accelerateButton->isButtonPressed) {
    verticalInput = 1.0f;
  } else if (Held(input, DriveKeys::backward) || revButton->isButtonPressed) {
    verticalInput = -1.0f;
  }

  // Stays 0 with nothing held, which brings the steering back to centre.
  float target = 0.0f;
  if (Held(input, DriveKeys::left) || leftButton->isButtonPressed) {
    target = -1.0f;
  } else if (Held(input, DriveKeys::right) || rightButton->isButtonPressed) {
    target = 1.0f;
  }

  // Scaling by frame time keeps the rate independent of frame rate: steerSpeed 2 over 0.02 s
  // allows a step of 0.04.
  horizontalInput = MoveTowards(horizontalInput, target, steerSpeed * static_cast<float>(GetTime().DeltaTime()));
}

}  // namespace game
