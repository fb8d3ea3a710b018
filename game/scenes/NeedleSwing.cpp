// The needle's swing and its hold.
#include "game/scenes/NeedleSwing.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void NeedleSwing::Describe(engine::TypeBuilder<NeedleSwing>& b) {
  b.Field("amplitude", &NeedleSwing::amplitude)
      .Field("period", &NeedleSwing::period)
      .Field("held", &NeedleSwing::held)
      .Field("swung_", &NeedleSwing::swung_);
}

void NeedleSwing::OnFrame() {
  if (held) return;
  swung_ += GetTime().DeltaTime();
  const double angle = amplitude * std::sin(2.0 * M_PI * swung_ / period);
  Owner().GetTransform().SetLocalRotation(
      glm::angleAxis(static_cast<float>(glm::radians(angle)), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void NeedleSwing::HoldAt(float value) {
  held = true;
  // Built from its components, not from an angle, so that z is VALUE to the last bit: the
  // meter's zone edges are exact comparisons. w >= 0: a turn of at most 180°.
  Owner().GetTransform().SetRotation(glm::quat(std::sqrt(1.0f - value * value), 0.0f, 0.0f, value));
}

}  // namespace game
