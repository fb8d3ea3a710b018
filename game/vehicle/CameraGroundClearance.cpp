// The camera's ground check: one ray down from above the camera, triggers ignored.
#include "game/vehicle/CameraGroundClearance.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {

// metres above the camera the ray starts, so a camera already under the ground still finds it
constexpr float kProbeAbove = 50.0f;

}  // namespace

void CameraGroundClearance::Describe(engine::TypeBuilder<CameraGroundClearance>& b) {
  b.Field("target", &CameraGroundClearance::target).Field("clearance", &CameraGroundClearance::clearance);
}

void CameraGroundClearance::OnFrame() {
  engine::Transform& self = GetTransform();
  glm::vec3 p = self.Position();
  const glm::vec3 origin = p + glm::vec3(0.0f, kProbeAbove, 0.0f);
  const auto hit = engine::PhysicsWorld::Of(GetEngine()).Raycast(origin, {0.0f, -1.0f, 0.0f}, kProbeAbove + clearance);
  if (!hit || p.y >= hit->point.y + clearance) return;
  p.y = hit->point.y + clearance;
  self.SetPosition(p);
  self.LookAt(target->GetTransform().Position());
}

}  // namespace game
