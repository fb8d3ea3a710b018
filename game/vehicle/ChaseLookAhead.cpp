// Turns the look-ahead point by the quad's yaw rate, faded in with speed and smoothed.
#include "game/vehicle/ChaseLookAhead.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ChaseLookAhead::Describe(engine::TypeBuilder<ChaseLookAhead>& b) {
  b.Field("vehicle", &ChaseLookAhead::vehicle)
      .Field("lookAheadTime", &ChaseLookAhead::lookAheadTime)
      .Field("maxAngle", &ChaseLookAhead::maxAngle)
      .Field("fullSpeed", &ChaseLookAhead::fullSpeed)
      .Field("smoothTime", &ChaseLookAhead::smoothTime);
}

void ChaseLookAhead::OnPhysicsStep() {
  const engine::Rigidbody* body = vehicle->GetComponent<engine::Rigidbody>();
  const float dt = static_cast<float>(GetTime().DeltaTime());
  const glm::vec3 up = vehicle->GetTransform().Up();
  // Radians about the quad's up axis, the same sense the local rotation below turns in.
  const float yawRate = glm::dot(body->AngularVelocity(), up);
  const float fade = std::clamp(glm::length(body->Velocity()) / fullSpeed, 0.0f, 1.0f);
  const float wanted = std::clamp(glm::degrees(yawRate) * lookAheadTime * fade, -maxAngle, maxAngle);
  angle += (wanted - angle) * std::min(1.0f, dt / std::max(smoothTime, dt));
  GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
