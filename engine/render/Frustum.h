// The planes of a view-projection's frustum, for culling spheres and boxes before they are drawn.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Planes with normals inwards, in the space the matrix maps from (world space for a view-projection).
struct Frustum {
  std::array<glm::vec4, 6> planes;

  explicit Frustum(const glm::mat4& viewProj);
  bool SphereVisible(glm::vec3 centre, float radius) const;
  /// MIN..MAX an axis-aligned box
  bool BoxVisible(glm::vec3 min, glm::vec3 max) const;
};

}  // namespace engine
