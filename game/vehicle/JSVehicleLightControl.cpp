// Light toggles from keys and on-screen clicks, and the blinking of the signal group.
#include "game/vehicle/JSVehicleLightControl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/vehicle/DriveKeys.h"

namespace game {
namespace {

/// Consumes a pending click of BUTTON, as its own reader would.
bool TakeClick(JSCustomButton& button) {
  if (!button.isButtonClicked) return false;
  // The flag stays set until it is cleared, so without this reset one click would toggle the
  // lights again on every frame.
  button.isButtonClicked = false;
  return true;
}

}  // namespace

void JSVehicleLightControl::Describe(engine::TypeBuilder<JSVehicleLightControl>& b) {
  using C = JSVehicleLightControl;
  b.Operation("ToggleLights", &C::ToggleLights)
      .Operation("ToggleSignal", &C::ToggleSignal)
      .Operation("ToggleExtraLights", &C::ToggleExtraLights)
      .Operation("StartFlickering", &C::StartFlickering)
      .Operation("StopFlickering", &C::StopFlickering)
      .Field("headlightElements", &C::headlightElements)
      .Field("signalElements", &C::signalElements)
      .Field("extraLightsElements", &C::extraLightsElements)
      .Field("reverseLightsElements", &C::reverseLightsElements)
      .Field("brakeLightsElements", &C::brakeLightsElements)
      .Field("lightsOn", &C::lightsOn)
      .Field("signalOn", &C::signalOn)
      .Field("extraLightsOn", &C::extraLightsOn)
      .Field("flickerSpeed", &C::flickerSpeed)
      .Field("isFlickering", &C::isFlickering)
      .Field("mobileInputController", &C::mobileInputController, engine::FieldUse::Optional);
}

void JSVehicleLightControl::OnFrame() {
  if (!mobileInputController) mobileInputController = GetEngine().FindFirstObjectOfType<JSInputController>();
  const engine::Input& input = GetInput();
  // Taken after the search above and null while no controller is found; the tests below check it
  // before they reach for a button.
  JSInputController* controller = mobileInputController.Get();

  // The key wins a frame shared with a click; the click stays pending for the next frame.
  if (input.GetKeyDown("H") || (controller && TakeClick(*controller->headLightsButton))) {
    // The flag is flipped here and ToggleLights only applies it, so a call of ToggleLights alone
    // never changes which state is wanted. The signal and extra lights split the work the same
    // way.
    lightsOn = !lightsOn;
    ToggleLights();
  }
  if (input.GetKeyDown("T") || (controller && TakeClick(*controller->signalLightsButton))) {
    signalOn = !signalOn;
    ToggleSignal();
  }
  if (input.GetKeyDown("E") || (controller && TakeClick(*controller->extraLightsButton))) {
    extraLightsOn = !extraLightsOn;
    ToggleExtraLights();
  }

  // LetGo is asked only in a frame where Held is false, so a key still held keeps the lights
  // shown.
  if (Held(input, DriveKeys::backward))
    ToggleReverseLights(true);
  else if (LetGo(input, DriveKeys::backward))
    ToggleReverseLights(false);
  if (input.GetKey("Space")) ToggleBrakeLights(true);
  // Handled after the held test, so a frame that reports both ends with the brake lights dark.
  if (input.GetKeyUp("Space")) ToggleBrakeLights(false);
}

void JSVehicleLightControl::SetActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active) {
  for (const auto& light : group) light->SetActive(active);
}

void JSVehicleLightControl::ToggleLights() { SetActive(headlightElements, lightsOn); }

void JSVehicleLightControl::ToggleSignal() {
  // StopFlickering may leave the group in either half of a blink, so switching off also needs the
  // SetActive below to hide it.
  if (signalOn)
    StartFlickering();
  else
    StopFlickering();
  // Overrides the routine's first inversion, so a switched-on group starts shown.
  SetActive(signalElements, signalOn);
}

void JSVehicleLightControl::ToggleExtraLights() { SetActive(extraLightsElements, extraLightsOn); }

void JSVehicleLightControl::ToggleReverseLights(bool isOn) { SetActive(reverseLightsElements, isOn); }

void JSVehicleLightControl::ToggleBrakeLights(bool isOn) { SetActive(brakeLightsElements, isOn); }

void JSVehicleLightControl::StartFlickering() {
  // A second routine would invert the same lights as the first and break the rhythm.
  if (isFlickering) return;
  // Must be set before the routine starts: its loop tests the flag at once and would end without a
  // single blink.
  isFlickering = true;
  flickerRoutine = StartRoutine(FlickerCoroutine());
}

void JSVehicleLightControl::StopFlickering() {
  if (!isFlickering) return;
  isFlickering = false;
  StopRoutine(flickerRoutine);
  flickerRoutine = {};
}

engine::Routine JSVehicleLightControl::FlickerCoroutine() {
  while (isFlickering) {
    // Each light inverts its own state, so lights that start out different stay opposite. At 0.5 s
    // per wait a full cycle takes 1 s.
    for (const auto& light : signalElements) light->SetActive(!light->ActiveSelf());
    co_await engine::WaitSeconds(flickerSpeed);
  }
}

}  // namespace game
