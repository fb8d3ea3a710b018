// The menu's level list, built into its panel.
#pragma once

#include "engine/core/Engine.h"
#include "game/frontend/PlayScreen.h"

namespace game {

/// Builds the level list on PANEL: five levels a row, two rows of the four in view, a page of
/// five per scroll step ("LevelSlider", the grid "levels" with "Level1".."LevelN", each locked
/// as built), its "PlayBtn" and a "BackBtn" to MENU. PlayScreen unlocks what the profile allows
/// and scrolls to the highest open row; the list's own backdrop catches presses between
/// buttons, for drags. Each button's lock and markers are listed in SCREEN's arrays.
void BuildLevelList(engine::Engine& engine, engine::GameObject& panel, engine::GameObject& menu, PlayScreen& screen);

}  // namespace game
