// "MainMenu": the front end's scene; it stands empty until the menu is built.
#pragma once

#include "engine/core/Engine.h"

namespace game {

void BuildMainMenu(engine::Engine& engine);

}  // namespace game
