#include "engine/render/SkyFloor.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SkyFloor(glm::vec3 eye, glm::vec3 lo, glm::vec3 hi, float reach) {
  constexpr float kStraightDown = -1.5707963f;
  const float drop = eye.y - lo.y;
  if (eye.x <= lo.x || eye.x >= hi.x || eye.z <= lo.z || eye.z >= hi.z || drop <= 0.0f || drop >= reach)
    return kStraightDown;
  // The nearest side of the box bounds the run along the worst heading; the reach is a
  // distance along the ray, so its run over the ground is shorter.
  const float run =
      std::min({eye.x - lo.x, hi.x - eye.x, eye.z - lo.z, hi.z - eye.z, std::sqrt(reach * reach - drop * drop)});
  return -std::atan2(drop, run);
}

}  // namespace engine
