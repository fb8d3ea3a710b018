// The ray from a camera through a point on the screen, for picking and aiming.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"

namespace engine {

/// What the ray needs to know of a camera with a field of view; a renderer's camera fills it in.
struct CameraProjection {
  glm::vec3 position{0.0f};                    ///< metres, world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world; the camera looks along its +z, up is its +y
  float verticalFov = 60.0f;                   ///< degrees, full angle from the bottom to the top edge
  glm::vec2 screenSize{1.0f};                  ///< pixels, width and height, both above 0
  float nearClip = 0.3f;                       ///< metres from the camera to the near plane
};

/// The ray from the near plane through PIXEL (pixels, origin at the bottom-left corner; the
/// screen centre is screenSize / 2), pointing away from the camera.
Ray ScreenPointToRay(const CameraProjection& camera, glm::vec2 pixel);

}  // namespace engine
