// Screen point to world ray for a camera with a vertical field of view.
#include "engine/physics/ScreenRay.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

Ray ScreenPointToRay(const CameraProjection& camera, glm::vec2 pixel) {
  // Normalised device coordinates: -1 at the left and bottom edges, +1 at the right and top.
  glm::vec2 ndc = pixel / camera.screenSize * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(camera.verticalFov) * 0.5f);
  float widthOverHeight = camera.screenSize.x / camera.screenSize.y;
  // A point on the plane one metre ahead; scaling it by nearClip lands on the near plane.
  glm::vec3 local(ndc.x * tanHalf * widthOverHeight, ndc.y * tanHalf, 1.0f);
  glm::vec3 nearPoint = camera.position + camera.rotation * (local * camera.nearClip);
  return {nearPoint, glm::normalize(camera.rotation * local)};
}

}  // namespace engine
