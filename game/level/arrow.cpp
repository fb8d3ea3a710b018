// Faces the nearest remaining checkpoint; of equally near ones, the first the search returns.
#include "game/level/arrow.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/Names.h"

namespace game {

// Each frame measures the distance to every checkpoint the tag search returns, turning to each one
// nearer than the best so far, so the last turn faces the nearest.
void arrow::Describe(engine::TypeBuilder<arrow>& b) {
  b.Field("distanceText", &arrow::distanceText, engine::FieldUse::Optional);
}

void arrow::OnFrame() {
  engine::Transform& self = GetTransform();
  float best = std::numeric_limits<float>::infinity();
  for (engine::GameObject* cube : GetEngine().FindObjectsWithTag(kCheckpointTag)) {
    const glm::vec3 target = cube->GetTransform().Position();
    const float d = glm::distance(self.Position(), target);
    if (d < best) {
      self.LookAt(target);
      best = d;
    }
  }
  // best is still infinite only when no checkpoint was found, and must not reach lround.
  if (distanceText) distanceText->text = std::isinf(best) ? std::string() : std::to_string(std::lround(best)) + " m";
}

}  // namespace game
