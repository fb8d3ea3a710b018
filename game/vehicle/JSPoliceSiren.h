// The siren: its sound and red and blue lights that flash at random while it is on.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// Toggled by the key P or a click of the input controller's siren button. A light is any
/// object of a group, shown or hidden by its active flag.
class JSPoliceSiren : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSPoliceSiren";
  /// ToggleLightsVisibility is not described: operations take no argument or one int.
  static void Describe(engine::TypeBuilder<JSPoliceSiren>& b);

  /// Scene: required; played while the siren is on
  engine::Ref<engine::AudioSource> sirenSound;
  /// Scene: each inverts with probability 0.8 per flash step
  std::vector<engine::Ref<engine::GameObject>> redLights;
  /// Scene: each inverts on every flash step
  std::vector<engine::Ref<engine::GameObject>> blueLights;

  /// On: flash steps at once and then every 0.1 s of scaled time, and the sound plays.
  /// Off: no further flash step, and the sound stops.
  void ToggleSirenLights();
  /// One flash step: one uniform draw per light, red lights first, each in list order.
  void FlickerLights();
  static void ToggleLightsVisibility(const std::vector<engine::Ref<engine::GameObject>>& lights, bool isEnabled);

 protected:
  void OnFrame() override;

 private:
  bool isSirenOn = false;
  /// found by type, searched for every frame until there is one; unset, only the key acts
  engine::Ref<JSInputController> mobileInputController;
};

}  // namespace game
