// Proves every shipped level playable by the nearest-first autopilot: clear, gently sloped corridors, in order, inside
// bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/LevelData.h"
#include "game/content/World.h"

namespace {

using glm::vec2;

constexpr float kCorridorMargin = 5.0f;  ///< metres of free ground either side of the quad
constexpr float kQuadHalfWidth = 0.6f;   ///< metres
constexpr float kMaxRouteLength = 1100.0f;
/// metres by which the next checkpoint must be nearer than any other, since the quad stands
/// somewhere inside the volume it just collected rather than at its centre
constexpr float kGreedyMargin = 5.0f;

/// Degrees: the steepest slope allowed on level N's route, 8 on the first rising to 14 on the last.
float SlopeLimit(int level) { return 8.0f + 6.0f * static_cast<float>(level - 1) / (game::kLevelCount - 1); }

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

/// Degrees: the steepest rise or fall met driving straight from A to B, metre by metre on the terrain.
float SlopeAlong(vec2 a, vec2 b) {
  const int steps = static_cast<int>(std::ceil(glm::length(b - a)));
  float steepest = 0.0f;
  for (int i = 0; i < steps; ++i) {
    const vec2 p = a + (b - a) * (static_cast<float>(i) / steps), q = a + (b - a) * (static_cast<float>(i + 1) / steps);
    const float rise = std::fabs(game::GroundHeight(q.x, q.y) - game::GroundHeight(p.x, p.y));
    steepest = std::max(steepest, glm::degrees(std::atan(rise / glm::length(q - p))));
  }
  return steepest;
}

/// The start, every checkpoint in file order, then the finish.
std::vector<vec2> Route(const game::LevelData& level) {
  std::vector<vec2> route{level.start.position};
  for (const auto& c : level.checkpoints) route.push_back(c.position);
  route.push_back(level.finish.position);
  return route;
}

/// Metres from the start through every checkpoint: the drive that wins the level.
float WinningLength(const game::LevelData& level) {
  const std::vector<vec2> route = Route(level);
  float length = 0.0f;
  for (std::size_t i = 0; i + 2 < route.size(); ++i) length += glm::length(route[i + 1] - route[i]);
  return length;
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

/// In 3D, as the autopilot and the arrow measure: from the chassis to each volume's centre.
TEST_P(LevelCheck, NearestFirstFromTheStartVisitsTheCheckpointsInFileOrder) {
  const game::LevelData level = Load(GetParam());
  auto centre = [](vec2 p) {
    return glm::vec3(p.x, game::GroundHeight(p.x, p.y) + 0.5f * (game::kVolumeHeight - game::kVolumeDepth), p.y);
  };
  std::vector<glm::vec3> remaining;
  for (const auto& c : level.checkpoints) remaining.push_back(centre(c.position));
  glm::vec3 quad = game::SpawnPoint(level.start.position);
  for (std::size_t next = 0; next < level.checkpoints.size(); ++next) {
    SCOPED_TRACE(testing::Message() << "choosing checkpoint " << next + 1);
    const float wanted = glm::distance(remaining.front(), quad);
    for (std::size_t k = 1; k < remaining.size(); ++k)
      EXPECT_LT(wanted + kGreedyMargin, glm::distance(remaining[k], quad));
    quad = remaining.front();
    remaining.erase(remaining.begin());
  }
}

TEST_P(LevelCheck, EveryLegIsClearOfBothEnvironmentsAndGentlySloped) {
  const int number = GetParam();
  const std::vector<vec2> route = Route(Load(number));
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "leg " << i + 1);
    const vec2 a = route[i], b = route[i + 1];
    for (const auto* obstacles : {&game::MountainObstacles(), &game::SnowObstacles()})
      for (const game::Obstacle& o : *obstacles)
        EXPECT_GE(SegmentDistance(o.centre, a, b), o.radius + kCorridorMargin + kQuadHalfWidth)
            << "obstacle at " << o.centre.x << ", " << o.centre.y;
    EXPECT_LE(SlopeAlong(a, b), SlopeLimit(number));
  }
}

TEST_P(LevelCheck, TheFinishIsNotOnTheWayToAnyCheckpoint) {
  const game::LevelData level = Load(GetParam());
  const std::vector<vec2> route = Route(level);
  for (std::size_t i = 0; i + 2 < route.size(); ++i)
    EXPECT_GT(SegmentDistance(level.finish.position, route[i], route[i + 1]), level.finish.size + kQuadHalfWidth)
        << "leg " << i + 1 << " touches the finish";
}

/// A quad that misses a small volume or runs wide in a turn must not end on a slope it cannot climb back.
TEST_P(LevelCheck, EachCheckpointHasGentleGroundToTurnOnAllRound) {
  const int number = GetParam();
  for (const auto& c : Load(number).checkpoints)
    for (float r = 4.0f; r <= 24.0f; r += 4.0f)
      for (int a = 0; a < 24; ++a) {
        const vec2 p = c.position + r * vec2(std::sin(glm::radians(15.0f * a)), std::cos(glm::radians(15.0f * a)));
        EXPECT_LE(game::GroundSlopeDegrees(p.x, p.y), SlopeLimit(number) + 3.0f)
            << "at " << p.x << ", " << p.y << " beside the checkpoint at " << c.position.x << ", " << c.position.y;
      }
}

INSTANTIATE_TEST_SUITE_P(Level, LevelCheck, ::testing::Range(1, game::kLevelCount + 1));

TEST(LevelCheck, LevelsGrowLongerWithMoreAndSmallerCheckpointsUpToTheLengthLimit) {
  game::LevelData previous = Load(1);
  EXPECT_EQ(previous.checkpoints.size(), 3u);
  for (int number = 2; number <= game::kLevelCount; ++number) {
    SCOPED_TRACE(testing::Message() << "level " << number);
    const game::LevelData level = Load(number);
    EXPECT_GE(WinningLength(level), 0.97f * WinningLength(previous));
    EXPECT_LE(WinningLength(level), kMaxRouteLength);
    EXPECT_GE(level.checkpoints.size(), previous.checkpoints.size());
    EXPECT_LE(level.checkpoints.front().size, previous.checkpoints.front().size);
    previous = level;
  }
  EXPECT_EQ(previous.checkpoints.size(), 12u);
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
