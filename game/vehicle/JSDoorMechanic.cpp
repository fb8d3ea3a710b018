// The key press, the swing routine and the door sounds.
#include "game/vehicle/JSDoorMechanic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {
namespace {

/// Normalised blend from A to B at K, clamped to [0, 1], along the shorter arc.
glm::quat Nlerp(glm::quat a, glm::quat b, float k) {
  k = std::clamp(k, 0.0f, 1.0f);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - k) + b * k);
}

}  // namespace

void JSDoorMechanic::Describe(engine::TypeBuilder<JSDoorMechanic>& b) {
  b.Field("angle", &JSDoorMechanic::angle)
      .Field("speed", &JSDoorMechanic::speed)
      .Field("toggleKey", &JSDoorMechanic::toggleKey)
      .Field("openSound", &JSDoorMechanic::openSound, engine::FieldUse::Optional)
      .Field("closeSound", &JSDoorMechanic::closeSound, engine::FieldUse::Optional)
      .Field("isOpen", &JSDoorMechanic::isOpen);
}

void JSDoorMechanic::OnFirstFrame() {
  closedRotation = GetTransform().LocalRotation();
  initialRotation = closedRotation;
}

void JSDoorMechanic::OnFrame() {
  if (!GetInput().GetKeyDown(toggleKey)) return;
  isOpen = !isOpen;
  StopAllRoutines();
  // From where the door is now, so that a press mid-swing turns it back without a jump.
  const glm::quat start = GetTransform().LocalRotation();
  const glm::quat target =
      isOpen ? initialRotation * engine::Transform::FromEuler(glm::vec3(0.0f, angle, 0.0f)) : closedRotation;
  RotateDoor(start, target);
  PlaySound(isOpen ? openSound : closeSound);
}

void JSDoorMechanic::RotateDoor(glm::quat startRotation, glm::quat targetRotation) {
  StartRoutine(Swing(startRotation, targetRotation));
}

engine::Routine JSDoorMechanic::Swing(glm::quat startRotation, glm::quat targetRotation) {
  float t = 0.0f;
  do {
    t += static_cast<float>(GetTime().DeltaTime()) * speed;
    GetTransform().SetLocalRotation(Nlerp(startRotation, targetRotation, t));
    co_await engine::WaitFrame();
  } while (t < 1.0f);
}

void JSDoorMechanic::PlaySound(const engine::Ref<engine::AudioSource>& sound) {
  if (sound) sound->PlayOneShot(sound->clip);
}

}  // namespace game
