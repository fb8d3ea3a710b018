// "TestTrack": a proving ground for the five quads: a long flat straight and, off to the side, slope, ice, ramp, walls
// and a shed.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"

namespace game {

/// The start stands at the origin facing +z on level ground (top at y = 0) with nothing on it
/// for x in [−50, 50] and z in [−50, 250]; the features lie beyond x = 60, among them a shed
/// whose front door opens on a click and whose back door swings on the key F (every other
/// letter of the driving keys is taken). A broken quads file
/// is logged as one error line and leaves the ground without quads or driving kit.
void BuildTestTrack(engine::Engine& engine);

/// Where and how a quad stands on a slab: metres, world, and its rotation.
struct SlabStand {
  glm::vec3 at{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Lays a 20 m square slab rising DEGREES towards +x on the ground at X, Z (its low edge at
/// ground level), for the driving figures on slopes the track does not have, and returns a
/// stand on its middle facing HEADING degrees about its slope (90 faces uphill, −90 down).
/// Call between frames.
SlabStand BuildTestSlab(engine::Engine& engine, float degrees, float x, float z, float heading);

}  // namespace game
