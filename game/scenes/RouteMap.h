// The end screen's route map: the level from above with its trail, checkpoints, the path driven and where the run
// ended.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/level/RunRecord.h"

namespace game {

/// Fills MAP (a UI object with a UiRect of a fixed size in reference pixels) with the route map of
/// RECORD, north up: "Terrain" (a grid shaded by height and slope, in the record's set-up's
/// colours), "Trail", "Gates" (a collected checkpoint filled, one missed a ring), "Finish",
/// "Path" (the line the quad drove) and "End" (a marker coloured by how the run ended). The map
/// frames everything the record holds; a record with nothing in it frames the start. What MAP held
/// before is removed. Between frames or from a behaviour's step.
void DrawRouteMap(engine::Engine& engine, engine::GameObject& map, const RunRecord& record);

}  // namespace game
