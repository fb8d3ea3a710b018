// The level scene "demo": the shared map, all twenty levels, all five quads and the level's UI.
#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "game/Names.h"

namespace game {

/// Builds everything switched off that the level's set-up switches on from the profile: the
/// level objects, the snow environment, the quads. The mountain set-up is what it shows as built.
void BuildDemo(engine::Engine& engine);

}  // namespace game
