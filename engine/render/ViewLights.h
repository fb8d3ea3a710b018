// The lights one view is lit by, gathered once per camera in the order the lit shader takes them.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light;

/// at most this many suns and this many lamps light a view (the lit shader's arrays)
inline constexpr std::size_t kMaxSuns = 2;
inline constexpr std::size_t kMaxLamps = 8;

struct ViewLights {
  /// per sun: the direction its light travels (unit), and its colour times intensity
  std::vector<glm::vec3> sunDir, sunColour;
  /// per lamp: position (metres) and range (metres)
  std::vector<glm::vec4> lampPosRange;
  /// per lamp: beam direction and the cosine of the cone's half angle; -2 lights all round
  std::vector<glm::vec4> lampSpot;
  std::vector<glm::vec3> lampColour;
};

/// The live lights of LIGHTS with some intensity: the first suns, then the lamps, spots first,
/// so with more lamps on than the shader takes, the beams that light the way stay.
ViewLights GatherLights(std::vector<Light*> lights);

}  // namespace engine
