// The vehicle's headlights, blinking signal lights, extra lights, reverse and brake lights.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// A light is any object of a group, shown or hidden by its active flag. Toggles come from the
/// keys H, T, E and from the scene's input controller's buttons; reverse and brake lights follow
/// only the keys S (or the down arrow) and Space, so the on-screen reverse and brake buttons
/// leave them dark.
class JSVehicleLightControl : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSVehicleLightControl";
  /// ToggleReverseLights, ToggleBrakeLights and FlickerCoroutine are not described: operations
  /// take no argument or one int and return nothing.
  static void Describe(engine::TypeBuilder<JSVehicleLightControl>& b);

  // Scene: the light groups; their starting states are the scene's until the first toggle.
  std::vector<engine::Ref<engine::GameObject>> headlightElements;
  /// blinks while the signal is on
  std::vector<engine::Ref<engine::GameObject>> signalElements;
  std::vector<engine::Ref<engine::GameObject>> extraLightsElements;
  std::vector<engine::Ref<engine::GameObject>> reverseLightsElements;
  std::vector<engine::Ref<engine::GameObject>> brakeLightsElements;

  /// Shows the headlight group exactly when the headlights are on.
  void ToggleLights();
  /// Starts or stops the blinking to match the signal flag, then shows the group exactly when it is on.
  void ToggleSignal();
  /// Shows the extra-light group exactly when the extra lights are on.
  void ToggleExtraLights();
  void ToggleReverseLights(bool isOn);
  void ToggleBrakeLights(bool isOn);
  /// Starts the blinking routine unless it runs; its first inversion happens inside this call.
  void StartFlickering();
  /// Stops the blinking routine if it runs; leaves the group as it is.
  void StopFlickering();
  /// The blinking routine: inverts every signal object, then waits `flickerSpeed`, while flickering.
  engine::Routine FlickerCoroutine();

 protected:
  void OnFrame() override;

 private:
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active);

  bool lightsOn = false;
  bool signalOn = false;
  bool extraLightsOn = false;
  /// seconds of scaled time between two inversions of the signal group
  float flickerSpeed = 0.5f;
  bool isFlickering = false;
  /// found by type, searched for every frame until there is one; unset, only the keys act
  engine::Ref<JSInputController> mobileInputController;
  engine::RoutineId flickerRoutine;
};

}  // namespace game
