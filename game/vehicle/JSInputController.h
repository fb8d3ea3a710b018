// The driver's throttle and steering from keys and on-screen buttons, and the scene's camera list.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "game/vehicle/JSCustomButton.h"

namespace game {

/// One per level scene; the vehicle controller, the lights and the camera switcher find it by
/// type and read its fields directly. The values are updated in the frame step, so a physics
/// step reads the values of the frame before.
class JSInputController : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSInputController";
  static void Describe(engine::TypeBuilder<JSInputController>& b);

  // Scene: all nine buttons are required.
  /// held: throttle +1
  engine::Ref<JSCustomButton> accelerateButton;
  /// held: throttle −1
  engine::Ref<JSCustomButton> revButton;
  /// held: steering target −1
  engine::Ref<JSCustomButton> leftButton;
  /// held: steering target +1
  engine::Ref<JSCustomButton> rightButton;
  /// held: brake (read by the vehicle controller)
  engine::Ref<JSCustomButton> brakeButton;
  /// click toggles the headlights
  engine::Ref<JSCustomButton> headLightsButton;
  /// click toggles the siren
  engine::Ref<JSCustomButton> sirenButton;
  /// click toggles the signal lights
  engine::Ref<JSCustomButton> signalLightsButton;
  /// click toggles the extra lights
  engine::Ref<JSCustomButton> extraLightsButton;
  /// steering units per second of scaled time, > 0: 2 takes centre to full lock in 0.5 s
  float steerSpeed = 2.0f;

  // Runtime, written only by this class; public because the vehicle kit reads it directly.
  /// throttle: exactly −1, 0 or +1
  float verticalInput = 0.0f;
  /// steering: −1 full left to +1 full right
  float horizontalInput = 0.0f;

  /// Scene: the cameras the camera switcher cycles, the first being the starting one.
  std::vector<engine::Ref<engine::Camera>> cameras;

  float GetVerticalInput() const { return verticalInput; }
  float GetHorizontalInput() const { return horizontalInput; }

 protected:
  void OnFrame() override;
};

}  // namespace game
