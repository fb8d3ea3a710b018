// Where features land on a trail: clear of its gates and of each other, ramps on straight runs,
// round from the start when the end has no room, and a fault only for what a file asked for.
#include "game/content/TrailFeatures.h"
#include "game/content/TrailMesh.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

namespace {

using game::FeatureKind;

/// 300 m due +z from the origin with a checkpoint at 100 m, then a right angle and 100 m due +x
/// to the finish: stops at 100 m and 400 m along.
game::TrailLine Bent() {
  game::TrailLine line;
  for (int z = 0; z <= 300; ++z) line.points.emplace_back(0.0f, static_cast<float>(z));
  for (int x = 1; x <= 100; ++x) line.points.emplace_back(static_cast<float>(x), 300.0f);
  line.stops = {100, line.points.size() - 1};
  return line;
}

game::PropPlan Plan(std::vector<game::PlannedFeature> features) {
  game::PropPlan plan;
  plan.features = std::move(features);
  return plan;
}

TEST(PlaceFeatures, EachLandsClearOfTheGatesTheBendAndTheOthersOrFaultsWhenAskedForAndNowhereFits) {
  const game::TrailLine line = Bent();
  const float mud = game::DefaultLength(FeatureKind::Mud);
  const struct {
    const char* name;
    std::vector<game::PlannedFeature> features;
    std::vector<float> from;  ///< metres along, one per feature placed
  } cases[] = {
      {"where it is asked for", {{FeatureKind::Ramp, 0.5f}}, {200.0f}},
      {"moved on past a checkpoint", {{FeatureKind::Ramp, 0.25f}}, {100.0f + game::kSolidClearOfGates}},
      {"a patch keeps less room from a gate", {{FeatureKind::Mud, 0.25f}}, {100.0f + game::kPatchClearOfGates}},
      // The bend at 300 m: a ramp waits until its run-up and its length are straight again.
      {"a ramp moved past the bend", {{FeatureKind::Ramp, 0.74f}}, {300.0f + game::kFeatureRunUp + 1.0f}},
      {"a patch lies on the bend", {{FeatureKind::Mud, 0.74f}}, {296.0f}},
      {"the second after the first",
       {{FeatureKind::Mud, 0.5f}, {FeatureKind::Mud, 0.5f}},
       {200.0f, 200.0f + mud + 8.0f}},
      {"round from the start when the end has no room", {{FeatureKind::Ramp, 0.97f}}, {game::kSolidClearOfGates}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fault;
    const auto placed = game::PlaceFeatures(line, Plan(c.features), &fault);
    EXPECT_EQ(fault, "");
    ASSERT_EQ(placed.size(), c.from.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].from, c.from[i], 1.01f) << i;
      EXPECT_NEAR(placed[i].to - placed[i].from, game::DefaultLength(c.features[i].kind), 1e-3f);
    }
  }
  // Ramps enough to fill every straight run: the first that finds none is named, and left out.
  std::vector<game::PlannedFeature> many(20, {FeatureKind::Ramp, 0.5f});
  std::string fault;
  const auto placed = game::PlaceFeatures(line, Plan(many), &fault);
  EXPECT_LT(placed.size(), many.size());
  EXPECT_EQ(fault, "props.on[" + std::to_string(placed.size()) + "]: no room on the trail for a ramp");
  for (auto& f : many) f.required = false;
  fault.clear();
  EXPECT_EQ(game::PlaceFeatures(line, Plan(many), &fault).size(), placed.size());
  EXPECT_EQ(fault, "") << "a band's own plan faults nothing";
}

/// A ramp's and a jump's top rise from the track at their ends; a patch lies a few centimetres up all along.
TEST(FeatureHeight, HumpsRiseFromTheTrackAndPatchesLieFlat) {
  for (FeatureKind kind : {FeatureKind::Ramp, FeatureKind::Jump, FeatureKind::Bridge}) {
    SCOPED_TRACE(std::string(game::NameOf(kind)));
    const game::PlacedFeature f{kind, 0.0f, game::DefaultLength(kind)};
    const float ends = game::FeatureHeight(f, 0.0f);
    EXPECT_LT(ends, game::kTrailLift + 0.05f) << "level with the track it rises from";
    EXPECT_NEAR(game::FeatureHeight(f, f.to), ends, 1e-4f);
    EXPECT_GT(game::FeatureHeight(f, 0.5f * f.to), 0.3f);
  }
  const game::PlacedFeature mud{FeatureKind::Mud, 0.0f, 10.0f};
  EXPECT_EQ(game::FeatureHeight(mud, 0.0f), game::FeatureHeight(mud, 5.0f));
}

}  // namespace
