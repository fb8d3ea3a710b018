// Conversions between GLM and Bullet, and the object poses the backend works with.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

/// The product of the local scales from OBJECT up to its root. Non-uniform scale under a
/// turned parent shears, which colliders cannot follow; this is the usual approximation.
glm::vec3 LossyScale(const GameObject& object);

/// The pose of a point and frame given in OBJECT's space, expressed in ANCESTOR's space: local
/// transforms composed up the chain, so it does not depend on where ANCESTOR stands.
struct RelativePose {
  glm::vec3 position{0.0f};                    ///< ancestor's object units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< relative to the ancestor
};
RelativePose PoseInAncestor(const GameObject& object, const GameObject& ancestor, glm::vec3 localPoint);

}  // namespace engine
