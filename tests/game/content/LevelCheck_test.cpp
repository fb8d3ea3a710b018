// Proves every shipped level playable by the autopilot along its trail: clear, gently sloped, in order, inside bounds,
// longer from level to level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/LaidTrails.h"
#include "game/content/LevelData.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/TrailProps.h"
#include "game/content/Trailside.h"
#include "game/content/World.h"

namespace {

using glm::vec2;

constexpr float kCorridorMargin = 5.0f;  ///< metres of free ground either side of the quad
constexpr float kQuadHalfWidth = 0.6f;   ///< metres
/// metres of trail from the start to the last checkpoint: about half a kilometre on the first
/// level, about one and a half on the last
constexpr float kShortestTrail = 480.0f;
constexpr float kLongestTrail = 1650.0f;
constexpr float kLastLevelsTrail = 1350.0f;

/// Degrees past a level's slope limit that the ground round a checkpoint, off the track, may rise.
constexpr float kOffTrackSlope = 4.5f;

/// Degrees: the steepest slope allowed on level N's route, 8 on the first rising to 14 on the last.
float SlopeLimit(int level) { return 8.0f + 6.0f * static_cast<float>(level - 1) / (game::kLevelCount - 1); }

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

/// Degrees a few metres of track may rise past the level's limit: where a corner's rounding
/// leaves the route it was laid along, or another level's trail crosses and the ground keeps its
/// own shape for both.
constexpr float kSlopeSlack = 3.0f;

/// Points of a trail's line (a metre apart) under a quad, from its rear wheels to its front ones.
constexpr std::size_t kWheelbaseSteps = 3;

/// Degrees: the slope of the terrain from A to B.
float SlopeBetween(vec2 a, vec2 b) {
  return glm::degrees(
      std::atan(std::fabs(game::GroundHeight(b.x, b.y) - game::GroundHeight(a.x, a.y)) / glm::length(b - a)));
}

/// Metres along LINE from its start to its point UPTO.
float LengthTo(const game::TrailLine& line, std::size_t upto) {
  float length = 0.0f;
  for (std::size_t i = 0; i < upto; ++i) length += glm::distance(line.points[i], line.points[i + 1]);
  return length;
}

/// Metres of trail from the start to the last checkpoint: the drive that wins the level.
float WinningLength(const game::LevelData& level) {
  const game::TrailLine line = game::MakeTrailLine(level);
  return LengthTo(line, line.stops[line.stops.size() - 2]);
}

game::LevelData Load(int number) {
  std::string error;
  auto level = game::LoadLevel(game::LevelFile(number), error);
  EXPECT_TRUE(level) << error;
  return level.value_or(game::LevelData{});
}

class LevelCheck : public ::testing::TestWithParam<int> {};

TEST_P(LevelCheck, LoadsWithThreeToTwelveCheckpointsStandingInTheGroundInsideThePlayArea) {
  const game::LevelData level = Load(GetParam());
  ASSERT_GE(level.checkpoints.size(), 3u);
  ASSERT_LE(level.checkpoints.size(), 12u);
  std::vector<std::pair<vec2, float>> volumes;
  for (const auto& c : level.checkpoints) volumes.emplace_back(c.position, c.size);
  volumes.emplace_back(level.finish.position, level.finish.size);
  const game::PlayArea area = game::GetPlayArea();
  for (const auto& [centre, size] : volumes) {
    SCOPED_TRACE(testing::Message() << "volume at " << centre.x << ", " << centre.y);
    const float ground = game::GroundHeight(centre.x, centre.y);
    const float bottom = ground - game::kVolumeDepth, top = ground + game::kVolumeHeight;
    for (vec2 corner : {vec2(0, 0), vec2(-1, -1), vec2(-1, 1), vec2(1, -1), vec2(1, 1)}) {
      const vec2 p = centre + 0.5f * size * corner;
      EXPECT_TRUE(area.Contains(p));
      const float h = game::GroundHeight(p.x, p.y);
      EXPECT_LT(bottom, h) << "the volume floats above the ground";
      EXPECT_GE(top, h + 3.0f) << "the chassis would pass over the volume";
    }
    EXPECT_GT(glm::length(centre - game::kStartXZ), game::kStartPadRadius + 0.5f * size * std::sqrt(2.0f))
        << "on the start pad";
  }
}

/// Following the trail a rider meets the gates in its order: no stretch before a checkpoint's
/// stop passes through a later checkpoint, and none before the last checkpoint through the finish
/// (which would end the level there).
TEST_P(LevelCheck, TheTrailPassesNoGateBeforeItsTurn) {
  const game::LevelData level = Load(GetParam());
  const game::TrailLine line = game::MakeTrailLine(level);
  std::vector<std::pair<vec2, float>> gates;
  for (const auto& c : level.checkpoints) gates.emplace_back(c.position, c.size);
  gates.emplace_back(level.finish.position, level.finish.size);
  for (std::size_t k = 1; k < gates.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "gate " << k + 1);
    const auto [centre, size] = gates[k];
    // As far as the stop of the gate before: for the finish, the last checkpoint.
    const std::size_t until = line.stops[k - 1];
    for (std::size_t i = 0; i + 1 < until; ++i)
      EXPECT_GT(SegmentDistance(centre, line.points[i], line.points[i + 1]),
                0.5f * size * std::sqrt(2.0f) + kQuadHalfWidth)
          << "at " << line.points[i].x << ", " << line.points[i].y;
  }
}

TEST_P(LevelCheck, TheTrailIsClearOfBothEnvironmentsAndGentlySloped) {
  const int number = GetParam();
  const game::LevelData level = Load(number);
  const game::TrailLine line = game::MakeTrailLine(level);
  for (const auto* obstacles : {&game::MountainObstacles(), &game::SnowObstacles()})
    for (const game::Obstacle& o : *obstacles)
      EXPECT_GE(game::DistanceToTrail(line, o.centre), o.radius + 0.5f * level.trail.width + kQuadHalfWidth)
          << "obstacle at " << o.centre.x << ", " << o.centre.y;
  // Over a quad's wheelbase: from where its rear wheels stand to where its front wheels do.
  for (std::size_t i = 0; i + kWheelbaseSteps < line.points.size(); ++i)
    EXPECT_LE(SlopeBetween(line.points[i], line.points[i + kWheelbaseSteps]), SlopeLimit(number) + kSlopeSlack)
        << "at " << line.points[i].x << ", " << line.points[i].y;
}

/// Across the track the ground lies level, whatever the hillside does, except where another
/// level's trail, or another stretch of its own, comes near and the ground keeps its own shape for both.
TEST_P(LevelCheck, TheGroundIsLevelAcrossTheTrack) {
  const int number = GetParam();
  const game::LevelData level = Load(number);
  const game::TrailLine line = game::MakeTrailLine(level);
  const float half = 0.5f * level.trail.width;
  const auto& laid = game::ShippedTrails();
  ASSERT_EQ(laid.size(), static_cast<std::size_t>(game::kLevelCount));
  // As far as a trail levels and blends, and this track's half.
  const auto reach = [&](const game::LaidTrail& t) {
    return t.halfWidth + game::kTrailVerge + game::kLevelledMargin + game::kLevellingBlend + half;
  };
  const auto nearAnother = [&](std::size_t i) {
    const vec2 p = line.points[i];
    for (std::size_t k = 0; k < laid.size(); ++k)
      if (static_cast<int>(k) + 1 != number && game::DistanceToTrail(laid[k].line, p) < reach(laid[k])) return true;
    // A stretch of this trail far along it, where it comes back past itself.
    const auto& own = laid[static_cast<std::size_t>(number - 1)];
    const auto apart = static_cast<std::size_t>(2.0f * reach(own) / game::kTrailStep);
    for (std::size_t j = 0; j < line.points.size(); ++j)
      if ((j > i ? j - i : i - j) > apart && glm::distance(line.points[j], p) < reach(own)) return true;
    return false;
  };
  for (std::size_t i = 1; i + 1 < line.points.size(); i += 3) {
    if (nearAnother(i)) continue;
    const vec2 along = glm::normalize(line.points[i + 1] - line.points[i - 1]);
    const vec2 across(along.y, -along.x);
    const vec2 left = line.points[i] - half * across, right = line.points[i] + half * across;
    const float rise = std::fabs(game::GroundHeight(left.x, left.y) - game::GroundHeight(right.x, right.y));
    EXPECT_LE(glm::degrees(std::atan(rise / (2.0f * half))), 3.0f)
        << "at " << line.points[i].x << ", " << line.points[i].y;
  }
}

/// A quad that misses a small volume or runs wide in a turn must not end on a slope it cannot
/// climb back. The bench a trail is levelled into has its own slopes at its edges; the ground
/// beyond them is what a quad meets off the track.
TEST_P(LevelCheck, EachCheckpointHasGentleGroundToTurnOnAllRound) {
  const int number = GetParam();
  const auto& laid = game::ShippedTrails();
  const auto onABench = [&](vec2 p) {
    return std::any_of(laid.begin(), laid.end(), [&](const game::LaidTrail& t) {
      return game::DistanceToTrail(t.line, p) <
             t.halfWidth + game::kTrailVerge + game::kLevelledMargin + game::kLevellingBlend;
    });
  };
  for (const auto& c : Load(number).checkpoints)
    for (float r = 4.0f; r <= 24.0f; r += 4.0f)
      for (int a = 0; a < 24; ++a) {
        const vec2 p = c.position + r * vec2(std::sin(glm::radians(15.0f * a)), std::cos(glm::radians(15.0f * a)));
        if (onABench(p)) continue;
        EXPECT_LE(game::GroundSlopeDegrees(p.x, p.y), SlopeLimit(number) + kOffTrackSlope)
            << "at " << p.x << ", " << p.y << " beside the checkpoint at " << c.position.x << ", " << c.position.y;
      }
}

INSTANTIATE_TEST_SUITE_P(Level, LevelCheck, ::testing::Range(1, game::kLevelCount + 1));

TEST(LevelCheck, LevelsGrowLongerWithMoreAndSmallerCheckpointsFromHalfAKilometreToAboutOneAndAHalf) {
  game::LevelData previous = Load(1);
  EXPECT_EQ(previous.checkpoints.size(), 3u);
  EXPECT_GE(WinningLength(previous), kShortestTrail);
  for (int number = 2; number <= game::kLevelCount; ++number) {
    SCOPED_TRACE(testing::Message() << "level " << number);
    const game::LevelData level = Load(number);
    EXPECT_GE(WinningLength(level), 0.97f * WinningLength(previous));
    EXPECT_LE(WinningLength(level), kLongestTrail);
    EXPECT_GE(level.checkpoints.size(), previous.checkpoints.size());
    EXPECT_LE(level.checkpoints.front().size, previous.checkpoints.front().size);
    previous = level;
  }
  EXPECT_EQ(previous.checkpoints.size(), 12u);
  EXPECT_GE(WinningLength(previous), kLastLevelsTrail);
}

/// The free modes start every quad on the pad at the map's middle, with three levels switched on.
TEST(LevelCheck, NoTrailOrPropOfAnyLevelReachesTheFreeModesStartPad) {
  for (int number = 1; number <= game::kLevelCount; ++number) {
    SCOPED_TRACE(testing::Message() << "level " << number);
    const game::LevelData level = Load(number);
    const game::TrailLine line = game::MakeTrailLine(level);
    EXPECT_GT(game::DistanceToTrail(line, game::kStartXZ),
              game::kStartPadRadius + 0.5f * level.trail.width + game::kTrailVerge);
    for (const game::Prop& prop : game::TrailsideProps(line, level, game::PlaceFeatures(line, level.props)))
      EXPECT_GT(glm::distance(prop.centre, game::kStartXZ), game::kStartPadRadius + game::PropReach(prop.kind));
  }
}

/// The free modes switch on one of levels 3–6, one of 8–12 and one of 14–18 at once: none of
/// them may stand a prop on another's track.
TEST(LevelCheck, LevelsSwitchedOnTogetherKeepTheirPropsOffEachOthersTrails) {
  const std::pair<int, int> ranges[] = {{3, 6}, {8, 12}, {14, 18}};
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t q = 0; q < 3; ++q) {
      if (q == r) continue;
      for (int a = ranges[r].first; a <= ranges[r].second; ++a) {
        const game::LevelData own = Load(a);
        const game::TrailLine ownLine = game::MakeTrailLine(own);
        // As BuildLevel stands them.
        const auto props = game::TrailsideProps(ownLine, own, game::PlaceFeatures(ownLine, own.props));
        for (int b = ranges[q].first; b <= ranges[q].second; ++b) {
          SCOPED_TRACE(testing::Message() << "props of level " << a << " on the trail of level " << b);
          const game::LevelData other = Load(b);
          const game::TrailLine line = game::MakeTrailLine(other);
          for (const game::Prop& prop : props)
            EXPECT_GT(game::DistanceToTrail(line, prop.centre), 0.5f * other.trail.width + game::PropReach(prop.kind))
                << "at " << prop.centre.x << ", " << prop.centre.y;
        }
      }
    }
}

TEST(LevelCheck, NoRockOrTreeStandsOnTheStartPad) {
  for (const auto* obstacles : {&game::MountainObstacles(), &game::SnowObstacles()})
    for (const game::Obstacle& o : *obstacles)
      EXPECT_GT(glm::length(o.centre - game::kStartXZ), game::kStartPadRadius + o.radius);
}

/// Vertical rays just outside each edge of the play area, from above every hill and from below
/// every valley, must both meet a "WorldBounds" volume first: the quad then stands in one
/// wherever it leaves the play area, and the ground is still under it there.
TEST(LevelCheck, WorldBoundsSurroundThePlayAreaInsideTheTerrain) {
  engine::Engine engine;
  game::BuildWorld(engine);
  auto& physics = engine::PhysicsWorld::Of(engine);
  const game::PlayArea area = game::GetPlayArea();
  const float outside = 3.0f;  // metres past the edge: a quad's length
  std::vector<vec2> points;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    const float x = area.min.x + t * (area.max.x - area.min.x), z = area.min.y + t * (area.max.y - area.min.y);
    points.insert(
        points.end(),
        {{x, area.max.y + outside}, {x, area.min.y - outside}, {area.max.x + outside, z}, {area.min.x - outside, z}});
  }
  for (const vec2 p : points) {
    SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
    ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), game::kTerrainHalfSize);
    const auto down = physics.Raycast({p.x, 1000.0f, p.y}, {0, -1, 0}, 2000.0f, engine::kAllLayers, true);
    const auto up = physics.Raycast({p.x, -1000.0f, p.y}, {0, 1, 0}, 2000.0f, engine::kAllLayers, true);
    ASSERT_TRUE(down && up);
    EXPECT_EQ(down->collider->Owner().Tag(), "WorldBounds");
    EXPECT_EQ(up->collider->Owner().Tag(), "WorldBounds");
    const auto ground = physics.Raycast({p.x, 1000.0f, p.y}, {0, -1, 0}, 2000.0f);
    ASSERT_TRUE(ground);
    EXPECT_GT(down->point.y, ground->point.y + 3.0f);
    EXPECT_LT(up->point.y, ground->point.y);
  }
}

}  // namespace
