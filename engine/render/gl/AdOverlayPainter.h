// The test ads of engine/host/TestAdOverlay drawn through Dear ImGui's draw list, over the game's UI.
#pragma once

#include <glm/vec2.hpp>

#include "engine/host/TestAdOverlay.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Engine;
}

namespace engine::gl {

class GlRenderer;

/// Step 7, from the UI painter's layer: VIEW on a screen of SCREEN pixels, in FONT.
void PaintTestAds(ImDrawList& list, ImFont& font, const TestAdView& view, glm::vec2 screen);

/// What a host with a window hands its renderer: RENDERER draws ENGINE's frames (the render hook,
/// step 7), with OVERLAY's test ads (null: none) over the game's UI. All three outlive the hook.
void DrawFramesWithTestAds(Engine& engine, GlRenderer& renderer, const TestAdOverlay* overlay);

}  // namespace engine::gl
