// The lit shader's vertices before upload: position, normal, the surface's grain and a tint.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct LitVertex {
  glm::vec3 position{0.0f};  ///< metres
  glm::vec3 normal{0.0f};    ///< unit length
  /// 0..1 each: coarse and fine variation of the surface's colour
  glm::vec2 grain{0.5f};
  /// RGBA: a merged mesh's own colour per vertex; white where the draw call sets the colour
  std::array<std::uint8_t, 4> tint{255, 255, 255, 255};
};

/// A shape's vertices and triangles before upload.
struct LitMesh {
  std::vector<LitVertex> vertices;
  std::vector<unsigned> indices;
};

/// Grain for a point: the same ground looks the same wherever it is drawn from.
glm::vec2 GrainAt(glm::vec3 p);

/// A shape whose vertices still hold the default grain get grain that follows its own surface,
/// so a merged copy looks like the one drawn alone.
LitMesh Grained(std::vector<LitVertex> vertices, std::vector<unsigned> indices);

}  // namespace engine
