// Siren toggles and the random flash steps of its lights.
#include "game/vehicle/JSPoliceSiren.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {
namespace {

/// seconds of scaled time between two flash steps
constexpr double kFlashInterval = 0.1;
/// A red light inverts when its draw is below this.
constexpr float kRedInvertBelow = 0.8f;
/// Above every draw of [0, 1]: a blue light inverts on every step, yet still takes its draw.
constexpr float kBlueInvertBelow = 1.5f;

void FlashGroup(const std::vector<engine::Ref<engine::GameObject>>& lights, engine::Random& random, float invertBelow) {
  for (const auto& light : lights)
    if (random.Value() < invertBelow) light->SetActive(!light->ActiveSelf());
}

}  // namespace

void JSPoliceSiren::Describe(engine::TypeBuilder<JSPoliceSiren>& b) {
  using C = JSPoliceSiren;
  b.Operation("ToggleSirenLights", &C::ToggleSirenLights)
      .Operation("FlickerLights", &C::FlickerLights)
      .Field("isSirenOn", &C::isSirenOn)
      .Field("sirenSound", &C::sirenSound)
      .Field("redLights", &C::redLights)
      .Field("blueLights", &C::blueLights)
      .Field("mobileInputController", &C::mobileInputController, engine::FieldUse::Optional);
}

void JSPoliceSiren::OnFrame() {
  if (!mobileInputController) mobileInputController = GetEngine().FindFirstObjectOfType<JSInputController>();
  bool toggle = GetInput().GetKeyDown("P");
  // The key wins a frame shared with a click; the click stays pending for the next frame.
  if (!toggle && mobileInputController) {
    JSCustomButton& button = *mobileInputController->sirenButton;
    toggle = button.isButtonClicked;
    button.isButtonClicked = false;
  }
  if (!toggle) return;
  isSirenOn = !isSirenOn;
  ToggleSirenLights();
  ToggleLightsVisibility(redLights, isSirenOn);
  ToggleLightsVisibility(blueLights, isSirenOn);
}

void JSPoliceSiren::ToggleSirenLights() {
  if (isSirenOn) {
    // Delayed calls run late in the frame: one due now would hide the blue lights in the very
    // frame that shows them. The first flash step belongs to the next frame.
    const double firstStep = std::max(GetTime().DeltaTime(), 2.0 * engine::Time::kEpsilon);
    InvokeRepeating(&JSPoliceSiren::FlickerLights, firstStep, kFlashInterval);
    sirenSound->Play();
  } else {
    CancelInvoke(&JSPoliceSiren::FlickerLights);
    sirenSound->Stop();
  }
}

void JSPoliceSiren::FlickerLights() {
  engine::Random& random = GetRandom();
  FlashGroup(redLights, random, kRedInvertBelow);
  FlashGroup(blueLights, random, kBlueInvertBelow);
}

void JSPoliceSiren::ToggleLightsVisibility(const std::vector<engine::Ref<engine::GameObject>>& lights, bool isEnabled) {
  for (const auto& light : lights) light->SetActive(isEnabled);
}

}  // namespace game
