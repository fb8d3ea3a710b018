// Transform maths; the parent chain is walked on demand since scenes are shallow.
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Converts between an object's local values and world space by recursing up the parent chain on
// each call. Only the local values are stored: world getters combine them with the parent's, while
// world setters convert into the parent's space and end in the local setters, which notify the
// owner. Write through those setters, or the owner won't hear of the change.
const Transform* Transform::ParentTransform() const {
  GameObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  owner_.NotifyTransformChanged();
}
void Transform::SetLocalRotation(glm::quat r) {
  // Products of many small turns drift from unit length, and rotating a vector by a quaternion
  // assumes unit length.
  localRotation_ = glm::normalize(r);
  owner_.NotifyTransformChanged();
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  owner_.NotifyTransformChanged();
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
  const Transform* parent = ParentTransform();
  // World is parent times local, so the parent's inverse goes on the left; quaternion products do
  // not commute.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  // Scale, then rotate, then move: with scale 2, 90 degrees about y and position (1,0,0), the
  // point (0,0,1) goes to (0,0,2), (2,0,0), then (3,0,0).
  glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const Transform* parent = ParentTransform();
  glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order, which needs a nonzero scale on each axis.
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - Position();
  // A target at the object's own position gives no direction to normalize, so the rotation stays
  // as it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // quatLookAtLH keeps +z forward, the engine's convention.
  SetRotation(glm::quatLookAtLH(dir, worldUp));
}

void Transform::Rotate(glm::vec3 degrees, bool inWorldSpace) {
  glm::quat delta = FromEuler(degrees);
  if (inWorldSpace)
    SetRotation(delta * Rotation());
  else
    SetLocalRotation(localRotation_ * delta);
}

// Turns the object in place; its position does not change. The axis must not be zero.
void Transform::RotateAround(glm::vec3 axis, float degrees, bool inWorldSpace) {
  glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (inWorldSpace)
    SetRotation(delta * Rotation());
  else
    SetLocalRotation(localRotation_ * delta);
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first.
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
  // Inverse of FromEuler (y * x * z), each angle in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  float sinX = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
  // asin yields only -90 to 90 degrees, so (100,0,0) comes back as the equal rotation
  // (80,180,180).
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes the
    // whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
