// The launch scene "Loading": the ad slot host, the 10 s hold and its loading bar.
#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Objects: "AdSlotHost" (survives loads), "LoadingScene", and the canvas "LoadingScreen"
/// carrying the LoadingBarManager with its children "Background", "fillImage" (the bar along
/// the bottom) and "Percentage".
void BuildLoading(engine::Engine& engine);

}  // namespace game
