// What a level lays on and beside its trail, shared by the levels and the menu's set.
#include "game/content/Trailside.h"

#include "game/content/LaidTrails.h"

namespace game {

void BuildTrailside(engine::Engine& engine, engine::GameObject& parent, const TrailLine& line, const LevelData& data) {
  const std::vector<PlacedFeature> features = PlaceFeatures(line, data.props);
  BuildFeatures(engine, parent, line, data.trail, features);
  BuildProps(engine, parent, TrailsideProps(line, data, features));
}

std::vector<Prop> TrailsideProps(const TrailLine& line, const LevelData& data,
                                 const std::vector<PlacedFeature>& features) {
  return ClearOfOtherTrails(PlaceProps(line, data.trail, data.props, features), ShippedTrails(), line);
}

}  // namespace game
