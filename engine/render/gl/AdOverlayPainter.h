// The test ads of engine/host/TestAdOverlay drawn through Dear ImGui's draw list, over the game's UI.
#pragma once

#include <glm/vec2.hpp>

#include "engine/host/TestAdOverlay.h"

struct ImDrawList;
struct ImFont;

namespace engine::gl {

/// Step 7, from the UI painter's layer: VIEW on a screen of SCREEN pixels, in FONT.
void PaintTestAds(ImDrawList& list, ImFont& font, const TestAdView& view, glm::vec2 screen);

}  // namespace engine::gl
