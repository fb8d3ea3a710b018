// The shape a mesh renderer draws: a built-in primitive of a given size, or a named model asset.
#pragma once

#include <string>
#include <utility>

#include <glm/vec3.hpp>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Plane, Custom };

/// Primitives stand centred on their object, along its axes, and the object's scale applies
/// on top of `size`. A Custom mesh is the model asset `asset` at its authored size.
struct Mesh {
  PrimitiveKind kind = PrimitiveKind::Box;
  /// metres. Box: full extents. Sphere: x is the diameter. Cylinder and Capsule: x is the
  /// diameter, y the full height along local y. Plane: x by z, facing +y. Unused for Custom.
  glm::vec3 size{1.0f};
  /// Custom only: the model's asset name
  std::string asset;

  static Mesh Primitive(PrimitiveKind kind, glm::vec3 size = glm::vec3(1.0f)) { return {kind, size, {}}; }
  static Mesh Asset(std::string name) { return {PrimitiveKind::Custom, glm::vec3(1.0f), std::move(name)}; }
};

}  // namespace engine
