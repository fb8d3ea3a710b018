// Builds Bullet shapes from collider shapes, and checks the shapes a scene hands in.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  /// The triangle mesh's view of the collider's vertices and indices (meshes only).
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  /// Object units from the collider's centre to the Bullet shape's origin: Bullet centres a
  /// heightfield on its bounds, ours starts at the centre.
  glm::vec3 originOffset{0.0f};
  float volume = 0.0f;   ///< m³ at the built scale, to share a body's mass between its colliders
  bool concave = false;  ///< meshes and heightfields: only static or kinematic bodies may carry them
};

/// The shape at SCALE (the object's lossy scale), or why it cannot be built. The shape points
/// into SHAPE's vertex or height data, which must stay unchanged while it lives.
std::variant<BuiltShape, std::string> BuildShape(const ColliderShape& shape, glm::vec3 scale);

}  // namespace engine
