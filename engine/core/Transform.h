// Position, rotation and scale of a GameObject, local to its parent; world values follow the chain.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

/// World y is up and z forward; rotations are unit quaternions, angles taken in degrees.
/// World values are computed from the parent chain on every read, so they are never stale.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat r);
  void SetLocalScale(glm::vec3 s);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  /// Euler angles in degrees, applied z, then x, then y (the engine's usual order).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

  /// Turns forward towards TARGET, keeping WORLDUP as close to up as possible.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
  /// Rotates by Euler DEGREES about the object's own axes (local) or the world's.
  void Rotate(glm::vec3 degrees, bool inWorldSpace = false);
  void RotateAround(glm::vec3 axis, float degrees, bool inWorldSpace = false);

  /// Euler angles in degrees to a rotation, in the same z-x-y order as EulerAngles().
  static glm::quat FromEuler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat rotation);

 private:
  const Transform* ParentTransform() const;
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
