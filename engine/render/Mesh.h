// The shape a mesh renderer draws: a built-in primitive of a given size, or a named model asset.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Plane, Custom, Terrain, Built };

/// Heights of a terrain mesh, shared by every renderer that draws the same ground and never changed.
struct MeshData;

struct HeightGrid {
  int samplesX = 2;            ///< grid points along x, at least 2
  int samplesZ = 2;            ///< grid points along z, at least 2
  std::vector<float> heights;  ///< metres above the object, row by row: heights[z * samplesX + x]
};

/// Primitives stand centred on their object, along its axes, and the object's scale applies
/// on top of `size`. A Custom mesh is the model asset `asset` at its authored size; a Built
/// mesh is the vertex-coloured `built` (engine/render/MeshShapes.h) in its own metres.
struct Mesh {
  PrimitiveKind kind = PrimitiveKind::Box;
  /// metres. Box: full extents. Sphere: x is the diameter. Cylinder and Capsule: x is the
  /// diameter, y the full height along local y. Plane: x by z, facing +y. Terrain: x by z, the
  /// grid `terrain` spread over it from the object's origin towards +x and +z. Unused for Custom.
  glm::vec3 size{1.0f};
  /// Custom only: the model's asset name
  std::string asset;
  /// Terrain only: the heights
  std::shared_ptr<const HeightGrid> terrain;
  /// Built only: the triangles, shared by every renderer of the same model
  std::shared_ptr<const MeshData> built;

  static Mesh Primitive(PrimitiveKind kind, glm::vec3 size = glm::vec3(1.0f)) { return {kind, size, {}, {}, {}}; }
  static Mesh Asset(std::string name) { return {PrimitiveKind::Custom, glm::vec3(1.0f), std::move(name), {}, {}}; }
  static Mesh Ground(std::shared_ptr<const HeightGrid> grid, float sizeX, float sizeZ) {
    return {PrimitiveKind::Terrain, glm::vec3(sizeX, 0.0f, sizeZ), {}, std::move(grid), {}};
  }
  static Mesh Shaped(std::shared_ptr<const MeshData> data) {
    return {PrimitiveKind::Built, glm::vec3(1.0f), {}, {}, std::move(data)};
  }
};

}  // namespace engine
