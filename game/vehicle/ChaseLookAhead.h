// The chase camera's target under a quad, yawed into the quad's turn so the camera looks ahead.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Sits on a child of the quad's root, at the root's origin. The chase camera follows this point
/// instead of the root: its wanted place swings to the outside of a turn and it looks in, while
/// its distance and height from the quad stay as set.
class ChaseLookAhead : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ChaseLookAhead";
  static void Describe(engine::TypeBuilder<ChaseLookAhead>& b);

  /// the quad's root, whose body's yaw rate and speed are read
  engine::Ref<engine::GameObject> vehicle;
  /// seconds of yaw ahead the point turns to: angle = yaw rate × this
  float lookAheadTime = 0.3f;
  /// degrees, the most the point turns from the quad's heading
  float maxAngle = 15.0f;
  /// m/s, the body's speed from which the full angle applies; below it the angle fades out, so a
  /// quad spun at rest does not swing the camera
  float fullSpeed = 5.0f;
  /// seconds, smoothing time of the turn towards the wanted angle
  float smoothTime = 0.3f;

 protected:
  /// Runs with physics, before the chase camera (built after the quads) reads the point.
  void OnPhysicsStep() override;

 private:
  /// degrees, the point's turn now about the quad's up axis
  float angle = 0.0f;
};

}  // namespace game
