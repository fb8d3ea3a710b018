// What a level lays on and beside its trail: the features driven over and the props standing by.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/content/LevelData.h"
#include "game/content/TrailFeatures.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailProps.h"

namespace game {

/// What DATA lays on and beside LINE, under PARENT: "Features" then "Props", as a level has them.
void BuildTrailside(engine::Engine& engine, engine::GameObject& parent, const TrailLine& line, const LevelData& data);

/// The props DATA stands beside LINE, past FEATURES, less any that would block another level's
/// trail (the free modes switch three levels on at once).
std::vector<Prop> TrailsideProps(const TrailLine& line, const LevelData& data,
                                 const std::vector<PlacedFeature>& features);

}  // namespace game
