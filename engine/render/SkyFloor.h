// How low the sky can show past a height-field ground, so the sky is only drawn where it can.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// The lowest elevation (radians, negative below the horizon) at which a camera at EYE can see
/// past a ground whose world box is LO..HI, the ground drawn out to REACH metres: any steeper
/// ray meets the ground's lowest height inside the box and within the reach, whichever way it
/// heads, so the ground covers it. Straight down (-pi/2) when the camera stands outside the
/// box's footprint, at or below its lowest height, or higher above it than the reach.
float SkyFloor(glm::vec3 eye, glm::vec3 lo, glm::vec3 hi, float reach);

}  // namespace engine
