// The handlebars turned with the front wheels' steering, and the rider's forearms reaching for the grips.
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

namespace game {

/// Sits on the handlebars' object, its origin on the steering axis. Every frame it turns the
/// bars from their rotation at creation by the wheel's steer angle about `axis`, then aims each
/// forearm (an object whose +z runs from the elbow) at its hand on the bars and stretches it
/// along z to reach.
class HandlebarSteer : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "HandlebarSteer";
  static void Describe(engine::TypeBuilder<HandlebarSteer>& b);

  /// Scene: required; the wheel whose steer angle (degrees, positive to the right) the bars follow
  engine::Ref<engine::WheelCollider> wheel;
  /// unit vector in the bars' parent space: the steering axis through the bars' origin
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  /// optional, in pairs: a forearm rooted at the elbow and the point on the bars its hand holds
  engine::Ref<engine::GameObject> leftForearm;
  engine::Ref<engine::GameObject> leftHand;
  engine::Ref<engine::GameObject> rightForearm;
  engine::Ref<engine::GameObject> rightHand;
  /// metres from elbow to hand of a forearm at scale 1, > 0
  float forearmLength = 0.3f;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  /// the bars' local rotation pointing straight ahead
  glm::quat straightRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
