// The ground pressed under the trails: level across a track on a hillside, its slope along kept, the hills
// untouched beyond, and two trails that meet leaving the ground its own shape rather than tilting each other.
#include "game/content/LaidTrails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/World.h"

namespace {

/// A hillside rising 0.2 m per metre towards +x and 0.1 towards +z, as the terrain grid holds it.
std::vector<float> Hillside() {
  std::vector<float> h(static_cast<std::size_t>(game::kTerrainSamples) * game::kTerrainSamples);
  for (int z = 0; z < game::kTerrainSamples; ++z)
    for (int x = 0; x < game::kTerrainSamples; ++x)
      h[static_cast<std::size_t>(z) * game::kTerrainSamples + x] =
          0.2f * (x * game::kTerrainSpacing - game::kTerrainHalfSize) +
          0.1f * (z * game::kTerrainSpacing - game::kTerrainHalfSize);
  return h;
}

/// The sample at world X, Z (both on the grid).
float At(const std::vector<float>& h, float x, float z) {
  const int ix = static_cast<int>(std::lround((x + game::kTerrainHalfSize) / game::kTerrainSpacing));
  const int iz = static_cast<int>(std::lround((z + game::kTerrainHalfSize) / game::kTerrainSpacing));
  return h[static_cast<std::size_t>(iz) * game::kTerrainSamples + ix];
}

/// A straight trail from A to B, a metre a step, 2 m either side of its line.
game::LaidTrail Straight(glm::vec2 a, glm::vec2 b, int level) {
  game::TrailLine line;
  const int steps = static_cast<int>(std::ceil(glm::distance(a, b)));
  for (int i = 0; i <= steps; ++i) line.points.push_back(a + (b - a) * (static_cast<float>(i) / steps));
  line.stops = {line.points.size() - 1};
  return game::Lay(line, level, 2.0f);
}

TEST(LaidTrails, ATrackUpAHillsideLiesLevelAcrossKeepsItsSlopeAlongAndLeavesTheHillsBeyond) {
  std::vector<float> h = Hillside();
  const std::vector<float> source = h;
  game::LevelUnderTrails({Straight({0.0f, -60.0f}, {0.0f, 60.0f}, 1)}, h);
  for (float z = -40.0f; z <= 40.0f; z += 8.0f) {
    SCOPED_TRACE(testing::Message() << "at z " << z);
    // Across the track and its verges (2 + 1 m either side), one height: the line's.
    for (float x : {-2.0f, 2.0f}) EXPECT_NEAR(At(h, x, z), At(h, 0.0f, z), 1e-3f);
    EXPECT_NEAR(At(h, 0.0f, z), At(source, 0.0f, z), 1e-3f) << "the slope along the trail is kept";
    // Past the verges, the margin and the blend, the hillside as it was.
    const float beyond =
        2.0f * std::ceil((2.0f + game::kTrailVerge + game::kLevelledMargin + game::kLevellingBlend) / 2.0f);
    EXPECT_EQ(At(h, beyond, z), At(source, beyond, z));
    EXPECT_EQ(At(h, -beyond, z), At(source, -beyond, z));
    // In the blend the ground rises steadily from the bench back to the hillside.
    float last = At(h, 0.0f, z);
    for (float x = 2.0f; x <= beyond; x += game::kTerrainSpacing) {
      EXPECT_GE(At(h, x, z), last - 1e-4f);
      last = At(h, x, z);
    }
  }
}

/// Where two trails cross, each would flatten the ground across itself and tilt the other: there
/// the hillside keeps its own shape, which is gentle along both.
TEST(LaidTrails, WhereTwoTrailsCrossTheGroundKeepsItsOwnShape) {
  std::vector<float> h = Hillside();
  const std::vector<float> source = h;
  game::LevelUnderTrails({Straight({0.0f, -60.0f}, {0.0f, 60.0f}, 1), Straight({-60.0f, 0.0f}, {60.0f, 0.0f}, 2)}, h);
  for (glm::vec2 p : {glm::vec2(0.0f, 0.0f), glm::vec2(2.0f, 0.0f), glm::vec2(0.0f, 2.0f), glm::vec2(-2.0f, -2.0f)})
    EXPECT_NEAR(At(h, p.x, p.y), At(source, p.x, p.y), 1e-3f) << "at " << p.x << ", " << p.y;
  // Far from the crossing each is levelled across as alone.
  EXPECT_NEAR(At(h, 2.0f, 40.0f), At(h, -2.0f, 40.0f), 1e-3f);
  EXPECT_NEAR(At(h, 40.0f, 2.0f), At(h, 40.0f, -2.0f), 1e-3f);

  // The two legs of one trail's hairpin, 8 m apart, are two stretches as well.
  h = source;
  game::LaidTrail hairpin = Straight({0.0f, -60.0f}, {0.0f, 40.0f}, 1);
  for (int i = 1; i <= 8; ++i) hairpin.line.points.emplace_back(static_cast<float>(i), 40.0f);
  for (int z = 39; z >= -60; --z) hairpin.line.points.emplace_back(8.0f, static_cast<float>(z));
  hairpin.line.stops = {hairpin.line.points.size() - 1};
  game::LevelUnderTrails({game::Lay(hairpin.line, 1, 2.0f)}, h);
  EXPECT_NEAR(At(h, 4.0f, 0.0f), At(source, 4.0f, 0.0f), 1e-3f) << "between the legs";
}

TEST(LaidTrails, PropsOnAnotherTrailAreLeftOutAndTheirOwnTrailsKept) {
  const game::LaidTrail own = Straight({0.0f, -60.0f}, {0.0f, 60.0f}, 1);
  const game::LaidTrail other = Straight({10.0f, -60.0f}, {10.0f, 60.0f}, 2);
  const std::vector<game::Prop> props{{game::PropKind::Post, {-4.0f, 0.0f}, 0.0f},
                                      {game::PropKind::Bale, {9.0f, 5.0f}, 0.0f},
                                      {game::PropKind::Barrel, {4.5f, 10.0f}, 0.0f}};
  const auto kept = game::ClearOfOtherTrails(props, {own, other}, own.line);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].centre, props[0].centre);
  EXPECT_EQ(kept[1].centre, props[2].centre);
  EXPECT_EQ(game::NearestLevel({own, other}, {8.0f, 0.0f}, 20.0f), 2);
  EXPECT_EQ(game::NearestLevel({own, other}, {40.0f, 0.0f}, 20.0f), 0);
}

/// The runs' boxes only spare work: over points round a long winding trail, near it and far off,
/// the distance is the whole line's, and past WITHIN it is never less than WITHIN.
TEST(LaidTrails, TheDistanceToALaidTrailIsTheWholeLinesAndSkipsOnlyFartherRuns) {
  const game::LaidTrail& trail = game::ShippedTrails().back();
  ASSERT_GT(trail.runs.size(), 4u);
  for (int i = 0; i < 400; ++i) {
    const float a = 0.37f * static_cast<float>(i), r = 2.0f + 1.5f * static_cast<float>(i % 60);
    const glm::vec2 p = trail.line.points[(static_cast<std::size_t>(i) * 97) % trail.line.points.size()] +
                        r * glm::vec2(std::cos(a), std::sin(a));
    const float whole = game::DistanceToTrail(trail.line, p);
    EXPECT_FLOAT_EQ(game::DistanceToLaid(trail, p), whole) << p.x << ", " << p.y;
    if (whole > 10.0f)
      EXPECT_GE(game::DistanceToLaid(trail, p, 10.0f), 10.0f);
    else
      EXPECT_FLOAT_EQ(game::DistanceToLaid(trail, p, 10.0f), whole);
  }
}

}  // namespace
