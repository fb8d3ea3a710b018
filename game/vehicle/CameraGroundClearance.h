// Keeps a camera above the ground under it, looking at its target again when it had to lift.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Added to the camera object after the behaviour that places the camera, so its frame step runs
/// after that one's in the same frame: the orbit's pitch floor keeps the camera above its target,
/// not above a slope rising behind it.
class CameraGroundClearance : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CameraGroundClearance";
  static void Describe(engine::TypeBuilder<CameraGroundClearance>& b);

  /// looked at again after a lift; must be set by the scene
  engine::Ref<engine::GameObject> target;
  /// metres, the least height of the camera above the solid surface straight under it
  float clearance = 0.5f;

 protected:
  void OnFrame() override;
};

}  // namespace game
