// The chase camera's spring, stepped with physics so it keeps pace with the body it follows, and its clear view.
#include "game/vehicle/JSFollowCamera.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "game/profile/StoredRange.h"
#include "game/vehicle/ChaseClearance.h"

namespace game {
namespace {

/// share of the look's length that must lie across the ground for it to have a heading
constexpr float kLevelLook = 1e-3f;

}  // namespace

void JSFollowCamera::Describe(engine::TypeBuilder<JSFollowCamera>& b) {
  b.Field("target", &JSFollowCamera::target)
      .Field("offset", &JSFollowCamera::offset)
      .Field("horizontalSpringConstant", &JSFollowCamera::horizontalSpringConstant)
      .Field("horizontalDampingConstant", &JSFollowCamera::horizontalDampingConstant)
      .Field("velocity", &JSFollowCamera::velocity)
      .Field("Truck", &JSFollowCamera::Truck)
      .Field("clearance", &JSFollowCamera::clearance)
      .Field("clearanceEaseTime", &JSFollowCamera::clearanceEaseTime)
      .Field("pivotHeight", &JSFollowCamera::pivotHeight)
      .Field("drawnIn", &JSFollowCamera::drawnIn)
      .Field("pull", &JSFollowCamera::pull);
}

void UseChaseSettings(JSFollowCamera& camera) {
  camera.offset = {0.0f, 2.5f, -6.5f};
  // Critical damping is 2·√k = 40: a steady lag of speed · d / k, 0.11 s of travel.
  camera.horizontalSpringConstant = 400.0f;
  camera.horizontalDampingConstant = 44.0f;
  camera.clearance = 0.5f;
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
  glm::vec3 p = self.Position() - drawnIn;
  velocity.x += ((wanted.x - p.x) * k - velocity.x * d) * dt;
  velocity.z += ((wanted.z - p.z) * k - velocity.z * d) * dt;
  p.x += velocity.x * dt;
  p.z += velocity.z * dt;
  // The height has no spring: a jump or a drop must never put the vehicle out of view.
  p.y = t.Position().y + offset.y;
  const glm::vec3 shown = clearance > 0.0f ? ClearOf(p, dt) : p;
  drawnIn = shown - p;
  self.SetPosition(shown);
  // Drawn in right over the target, the look straight down has no heading: keep the last one.
  const glm::vec3 look = t.Position() - shown;
  if (glm::length(glm::vec2(look.x, look.z)) > kLevelLook * glm::length(look)) self.LookAt(t.Position());
}

glm::vec3 JSFollowCamera::ClearOf(glm::vec3 place, float dt) {
  const glm::vec3 pivot = target->GetTransform().Position() + glm::vec3(0.0f, pivotHeight, 0.0f);
  const float full = glm::length(place - pivot);
  const float free = ClearDistance(GetEngine(), pivot, place, clearance, &target->Root());
  pull = std::min(EasePull(pull, full - free, clearanceEaseTime, dt), full);
  return full > 0.0f ? pivot + (place - pivot) * ((full - pull) / full) : pivot;
}

}  // namespace game
