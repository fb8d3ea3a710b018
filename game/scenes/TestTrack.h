// "TestTrack": a proving ground for the five quads: a long flat straight and, off to the side, slope, ice, ramp, walls
// and a shed.
#pragma once

#include "engine/core/Engine.h"

namespace game {

/// The start stands at the origin facing +z on level ground (top at y = 0) with nothing on it
/// for x in [−50, 50] and z in [−50, 250]; the features lie beyond x = 60, among them a shed
/// whose front door opens on a click and whose back door swings on the key F (every other
/// letter of the driving keys is taken). A broken quads file
/// is logged as one error line and leaves the ground without quads or driving kit.
void BuildTestTrack(engine::Engine& engine);

}  // namespace game
