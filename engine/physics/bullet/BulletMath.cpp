// Scale and relative poses up the object hierarchy.
#include "engine/physics/bullet/BulletMath.h"

#include "engine/core/GameObject.h"

namespace engine {

glm::vec3 LossyScale(const GameObject& object) {
  glm::vec3 scale(1.0f);
  for (const GameObject* o = &object; o; o = o->Parent()) scale *= o->GetTransform().LocalScale();
  return scale;
}

RelativePose PoseInAncestor(const GameObject& object, const GameObject& ancestor, glm::vec3 localPoint) {
  RelativePose pose{localPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  // The ancestor's own transform is left out, which keeps the result in its unscaled units.
  for (const GameObject* o = &object; o && o != &ancestor; o = o->Parent()) {
    const Transform& t = o->GetTransform();
    // Scale, then turn, then shift: an unturned point at x = 1 under scale 2 and offset 3 lands at
    // 5.
    pose.position = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * pose.position);
    pose.rotation = t.LocalRotation() * pose.rotation;
  }
  return pose;
}

}  // namespace engine
