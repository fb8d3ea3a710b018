// The main menu's 3D set: the mountain world lit as in a level, the first level's trail, and the
// garage's quads on a stand parked on it, with the camera and the stage that move them.
#pragma once

#include "engine/core/Engine.h"
#include "game/frontend/MenuScreen.h"
#include "game/scenes/MenuStage.h"

namespace game {

/// Builds "MenuSet" (the world, the trail, the stand with one model per catalogue quad) and
/// "MenuCamera", wired to GARAGEPANEL and GARAGE. Call during the menu's scene build.
MenuStage& BuildMenuSet(engine::Engine& engine, engine::GameObject& garagePanel, MenuScreen& garage);

}  // namespace game
