// Steady spin, once a frame, in scaled time.
#include "game/vehicle/JSObjectRotator.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void JSObjectRotator::Describe(engine::TypeBuilder<JSObjectRotator>& b) {
  b.Field("rotationAxis", &JSObjectRotator::rotationAxis).Field("rotationSpeed", &JSObjectRotator::rotationSpeed);
}

void JSObjectRotator::OnFrame() {
  // A zero axis has no direction to normalise; a still object beats a NaN rotation.
  if (glm::length(rotationAxis) == 0.0f) return;
  GetTransform().RotateAround(rotationAxis, rotationSpeed * static_cast<float>(GetTime().DeltaTime()));
}

}  // namespace game
