// The chase camera's spring, stepped with physics so it keeps pace with the body it follows.
#include "game/vehicle/JSFollowCamera.h"

#include <cassert>

#include "engine/core/Time.h"
#include "game/profile/StoredRange.h"

namespace game {

void JSFollowCamera::Describe(engine::TypeBuilder<JSFollowCamera>& b) {
  b.Field("target", &JSFollowCamera::target)
      .Field("offset", &JSFollowCamera::offset)
      .Field("horizontalSpringConstant", &JSFollowCamera::horizontalSpringConstant)
      .Field("horizontalDampingConstant", &JSFollowCamera::horizontalDampingConstant)
      .Field("velocity", &JSFollowCamera::velocity)
      .Field("Truck", &JSFollowCamera::Truck);
}

void UseChaseSettings(JSFollowCamera& camera) {
  camera.offset = {0.0f, 2.5f, -6.5f};
  // Critical damping is 2·√k = 40: a steady lag of speed · d / k, 0.11 s of travel.
  camera.horizontalSpringConstant = 400.0f;
  camera.horizontalDampingConstant = 44.0f;
}

void JSFollowCamera::OnFirstFrame() {
  const int index = ReadInRange(GetEngine(), StoredRanges::player);
  assert(index >= 0 && static_cast<std::size_t>(index) < Truck.size() &&
         "JSFollowCamera: Truck must hold a quad for every garage index");
  target = Truck[static_cast<std::size_t>(index)];
}

void JSFollowCamera::OnPhysicsStep() {
  const float dt = static_cast<float>(GetTime().DeltaTime());
  const float k = horizontalSpringConstant;
  const float d = horizontalDampingConstant;
  const engine::Transform& t = target->GetTransform();
  engine::Transform& self = GetTransform();

  const glm::vec3 wanted = t.TransformPoint(offset);
  glm::vec3 p = self.Position();
  velocity.x += ((wanted.x - p.x) * k - velocity.x * d) * dt;
  velocity.z += ((wanted.z - p.z) * k - velocity.z * d) * dt;
  p.x += velocity.x * dt;
  p.z += velocity.z * dt;
  // The height has no spring: a jump or a drop must never put the vehicle out of view.
  p.y = t.Position().y + offset.y;
  self.SetPosition(p);
  self.LookAt(t.Position());
}

}  // namespace game
