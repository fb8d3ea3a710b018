// Frustum planes from the rows of the view-projection (Gribb and Hartmann).
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
  // GLM indexes a matrix by column, so the transpose makes t[i] its row i.
  glm::mat4 t = glm::transpose(m);
  planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals turn the plane equation into a signed distance, which SphereVisible compares with
  // the radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::SphereVisible(glm::vec3 centre, float radius) const {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::BoxVisible(glm::vec3 min, glm::vec3 max) const {
  for (const auto& p : planes) {
    // The corner furthest along the normal; if even that is outside, the whole box is.
    glm::vec3 far{p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z};
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace engine
