// Trails: the line runs from the start through every checkpoint to the finish, the strip lies on
// the ground, and a driver asking the way is led along the leg to the gate it heads for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LaidTrails.h"
#include "game/content/LevelData.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/TrailProps.h"
#include "game/content/Trailside.h"
#include "game/content/World.h"

namespace {

using glm::vec2;

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

/// A level with a right angle, a hairpin, a repeated checkpoint and bends close together: the corners a line can
/// get wrong.
game::LevelData Awkward() {
  game::LevelData level;
  level.start = {{0.0f, 0.0f}, 0.0f};
  level.checkpoints = {
      {{0.0f, 60.0f}, 8.0f, {{-10.0f, 30.0f}}}, {{50.0f, 60.0f}, 6.0f}, {{50.0f, 60.0f}, 6.0f}, {{0.0f, 64.0f}, 4.0f}};
  level.finish = {{-40.0f, 100.0f}, 8.0f, {{-30.0f, 64.0f}, {-30.0f, 67.0f}}};
  level.trail = {game::TrailSurface::Rock, 3.0f};
  return level;
}

game::LevelData Shipped(int number) {
  std::string error;
  auto level = game::LoadLevel(game::LevelFile(number), error);
  EXPECT_TRUE(level) << error;
  return level.value_or(Awkward());
}

/// The line's rules, on one level: whole, evenly stepped, through each gate in order, and never
/// farther from the straight legs than it may cut a corner.
void ExpectLineFollowsTheRoute(const game::LevelData& level) {
  const game::TrailLine line = game::MakeTrailLine(level);
  ASSERT_GE(line.points.size(), 2u);
  EXPECT_EQ(line.points.front(), level.start.position);
  EXPECT_EQ(line.points.back(), level.finish.position);
  ASSERT_EQ(line.stops.size(), level.checkpoints.size() + 1);
  EXPECT_EQ(line.stops.back(), line.points.size() - 1);
  float largest = level.finish.size;
  for (std::size_t k = 0; k < level.checkpoints.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "checkpoint " << k + 1);
    const game::Checkpoint& c = level.checkpoints[k];
    EXPECT_LE(glm::distance(line.points[line.stops[k]], c.position), 0.3f * c.size + 1e-3f);
    if (k > 0) {
      EXPECT_LE(line.stops[k - 1], line.stops[k]);
    }
    largest = std::max(largest, c.size);
  }
  std::vector<vec2> corners{level.start.position};
  for (const auto& c : level.checkpoints) {
    corners.insert(corners.end(), c.via.begin(), c.via.end());
    corners.push_back(c.position);
  }
  corners.insert(corners.end(), level.finish.via.begin(), level.finish.via.end());
  corners.push_back(level.finish.position);
  // A bend's rounding may miss it by 2 m.
  largest = std::max(largest, 2.0f / 0.3f);
  for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
    const float step = glm::distance(line.points[i], line.points[i + 1]);
    EXPECT_GT(step, 0.0f) << "a repeated point at " << i;
    EXPECT_LE(step, game::kTrailStep + 1e-3f) << "at " << i;
    float off = INFINITY;
    for (std::size_t c = 0; c + 1 < corners.size(); ++c)
      off = std::min(off, SegmentDistance(line.points[i], corners[c], corners[c + 1]));
    EXPECT_LE(off, 0.3f * largest + 1e-3f) << "at " << line.points[i].x << ", " << line.points[i].y;
  }
}

TEST(TrailLine, RunsFromTheStartThroughEveryGateToTheFinishOnAwkwardCorners) { ExpectLineFollowsTheRoute(Awkward()); }

/// Every triangle's middle lies above the ground under it: no stretch of the strip is buried
/// where the terrain bulges between its vertices.
void ExpectStripOnTheGround(const engine::MeshData& mesh, bool faceUp) {
  ASSERT_FALSE(mesh.indices.empty());
  for (const engine::MeshVertex& v : mesh.vertices)
    ASSERT_NEAR(v.position.y, game::GroundHeight(v.position.x, v.position.z) + game::kTrailLift, 1e-3f);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    const glm::vec3 middle = (a + b + c) / 3.0f;
    ASSERT_GT(middle.y, game::GroundHeight(middle.x, middle.z)) << "buried at " << middle.x << ", " << middle.z;
    if (faceUp) {
      // Zero where the inside of a tight bend narrows to nothing; never below.
      ASSERT_GE(glm::cross(b - a, c - a).y, 0.0f) << "faces down at " << middle.x << ", " << middle.z;
    }
  }
}

/// The pieces a long trail is drawn in: together the whole strip and nothing else, each short
/// enough to be left out when out of sight, its bounds holding it, each meeting the next.
TEST(TrailMesh, PiecesMakeTheWholeStripEachBoundedAndMeetingTheNext) {
  const game::LevelData level = Shipped(20);
  const game::TrailLine line = game::MakeTrailLine(level);
  const auto whole = game::TrailMesh(line, level.trail);
  const auto pieces = game::TrailPieces(line, level.trail, 50.0f);
  ASSERT_GT(pieces.size(), 10u);
  constexpr std::size_t kRow = 11;  // vertices across the strip
  std::size_t row = 0, triangles = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "piece " << k + 1);
    const engine::MeshData& piece = *pieces[k];
    ASSERT_EQ(piece.vertices.size() % kRow, 0u);
    const std::size_t rows = piece.vertices.size() / kRow;
    ASSERT_GE(rows, 2u);
    // Its rows are the whole strip's, from where the last piece ended.
    for (std::size_t i = 0; i < piece.vertices.size(); ++i)
      ASSERT_EQ(piece.vertices[i].position, whole->vertices[row * kRow + i].position);
    // The middle column lies on the line.
    const glm::vec3 firstRow = piece.vertices[kRow / 2].position,
                    lastRow = piece.vertices[piece.vertices.size() - kRow + kRow / 2].position;
    EXPECT_LE(glm::distance(glm::vec2(firstRow.x, firstRow.z), glm::vec2(lastRow.x, lastRow.z)),
              50.0f + game::kTrailStep + 1e-3f);
    for (const engine::MeshVertex& v : piece.vertices) {
      EXPECT_TRUE(glm::all(glm::lessThanEqual(v.position, piece.boundsMax)));
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, piece.boundsMin)));
    }
    for (std::uint32_t index : piece.indices) ASSERT_LT(index, piece.vertices.size());
    row += rows - 1;
    triangles += piece.indices.size();
  }
  EXPECT_EQ(row + 1, whole->vertices.size() / kRow);
  EXPECT_EQ(triangles, whole->indices.size());
}

TEST(TrailMesh, LiesJustAboveTheGroundFacingUpWithRutsDarkerThanTheTrackAndVergesOfTheGround) {
  game::LevelData level = Awkward();
  level.checkpoints.erase(level.checkpoints.begin() + 1, level.checkpoints.end());  // no hairpin to fold it
  level.finish.via.clear();
  const game::TrailLine line = game::MakeTrailLine(level);
  const auto mesh = game::TrailMesh(line, level.trail);
  ExpectStripOnTheGround(*mesh, true);
  for (const engine::MeshVertex& v : mesh->vertices) {
    EXPECT_TRUE(glm::all(glm::lessThanEqual(v.position, mesh->boundsMax)));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, mesh->boundsMin)));
  }
  // Across the first row: verge, track, ..., rut, ..., verge.
  const auto colours = game::ColoursOf(level.trail.surface);
  EXPECT_EQ(mesh->vertices.front().colour, colours.verge);
  const float width = glm::distance(mesh->vertices[0].position, mesh->vertices[10].position);
  EXPECT_NEAR(width, level.trail.width + 2.0f * game::kTrailVerge, 0.05f);
  // The verges fade into the level's ground: a trail through the snow has no green edge.
  const glm::vec4 snow = game::ColoursOf(game::TrailSurface::Snow).verge;
  EXPECT_NE(game::ColoursOf(game::TrailSurface::Dirt).verge, snow);
  for (auto surface : {game::TrailSurface::Dirt, game::TrailSurface::Snow, game::TrailSurface::Rock}) {
    const auto c = game::ColoursOf(surface);
    EXPECT_LT(c.rut.r + c.rut.g + c.rut.b, c.track.r + c.track.g + c.track.b);
    EXPECT_EQ(game::ColoursOf(surface, game::TrailGround::Snow).verge, snow);
  }
}

TEST(TrailPath, LeadsAlongTheLegToTheGateAskedForAndNoFartherThanItsStop) {
  engine::Engine engine;
  game::LevelData level = Awkward();
  level.checkpoints.front().via.clear();  // the first leg straight up +z
  level.finish.via.clear();
  const game::BuiltLevel built = game::BuildLevel(engine, &level, "Level", nullptr);
  const auto& path = *built.root->GetComponent<game::TrailPath>();
  engine::GameObject& first = *path.gates[0].Get();
  engine::GameObject& finish = *path.gates.back().Get();
  auto& stranger = engine.CreateObject("Stranger");

  // On the first leg, straight up +z: the point 10 m on.
  const auto ahead = path.Ahead(first, {1.0f, 20.0f}, 10.0f);
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 0.0f, 1e-3f);
  EXPECT_NEAR(ahead->y, 30.0f, 1.0f);
  // Near the gate: its stop, not the next leg.
  const auto atGate = path.Ahead(first, {0.0f, 55.0f}, 30.0f);
  ASSERT_TRUE(atGate);
  EXPECT_EQ(*atGate, path.line.points[path.line.stops[0]]);
  // The finish's leg is the last one, whatever the driver passes on the way.
  const auto last = path.Ahead(finish, {-20.0f, 80.0f}, 5.0f);
  ASSERT_TRUE(last);
  EXPECT_GT(last->y, 80.0f);
  // Far off the leg, or a gate of another level: no way to offer.
  EXPECT_FALSE(path.Ahead(first, {40.0f, 20.0f}, 10.0f));
  EXPECT_FALSE(path.Ahead(stranger, {1.0f, 20.0f}, 10.0f));
}

/// How far a leg turns ahead: the right angle of a corner once it is within reach, nothing on the
/// straight before it or past the gate's stop.
TEST(TrailPath, TellsHowFarTheLegBendsWithinReach) {
  engine::Engine engine;
  auto& level = engine.CreateObject("Level");
  auto& gate = engine.CreateObject("Gate", &level);
  auto& path = level.AddComponent<game::TrailPath>();
  for (int z = 0; z <= 40; ++z) path.line.points.emplace_back(0.0f, static_cast<float>(z));
  for (int x = 1; x <= 20; ++x) path.line.points.emplace_back(static_cast<float>(x), 40.0f);
  path.line.stops = {path.line.points.size() - 1};
  path.gates = {&gate};
  const struct {
    float z, reach, low, high;  ///< the driver at (0, Z) looking REACH metres on: LOW..HIGH degrees
  } cases[] = {{0.0f, 20.0f, 0.0f, 1.0f}, {30.0f, 20.0f, 80.0f, 90.5f}, {30.0f, 5.0f, 0.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at z " << c.z << ", reach " << c.reach);
    const float bend = path.BendAhead(gate, {0.0f, c.z}, c.reach);
    EXPECT_GE(bend, c.low);
    EXPECT_LE(bend, c.high);
  }
  EXPECT_EQ(path.BendAhead(gate, {30.0f, 10.0f}, 20.0f), 0.0f) << "off the trail";
}

class ShippedTrail : public ::testing::TestWithParam<int> {};

/// Each level's trail passes through every checkpoint in order, ends in the finish and lies on
/// the ground all the way.
TEST_P(ShippedTrail, FollowsTheRouteAndLiesOnTheGround) {
  const game::LevelData level = Shipped(GetParam());
  ExpectLineFollowsTheRoute(level);
  ExpectStripOnTheGround(*game::TrailMesh(game::MakeTrailLine(level), level.trail), true);
}

/// Props line the way but never stand on it, at a gate, or in a rock or tree.
TEST_P(ShippedTrail, PropsStandBesideTheTrailClearOfGatesAndObstacles) {
  const game::LevelData level = Shipped(GetParam());
  const game::TrailLine line = game::MakeTrailLine(level);
  const std::vector<game::Prop> props =
      game::PlaceProps(line, level.trail, level.props, game::PlaceFeatures(line, level.props));
  EXPECT_GE(props.size(), 5u) << "a bare trail";
  for (const game::Prop& p : props) {
    SCOPED_TRACE(testing::Message() << "prop at " << p.centre.x << ", " << p.centre.y);
    const float reach = game::PropReach(p.kind);
    EXPECT_GE(game::DistanceToTrail(line, p.centre), 0.5f * level.trail.width + game::kTrailVerge + reach);
    EXPECT_GE(glm::distance(p.centre, level.start.position), game::kPropClearOfGates);
    for (const auto& c : level.checkpoints)
      EXPECT_GE(glm::distance(p.centre, c.position), game::kPropClearOfGates - 3.0f);
    for (const auto* obstacles : {&game::MountainObstacles(), &game::SnowObstacles()})
      for (const game::Obstacle& o : *obstacles) EXPECT_GE(glm::distance(o.centre, p.centre), o.radius + reach);
  }
}

TEST(TrailProps, EachPropIsSolidWhereItIsDrawn) {
  engine::Engine engine;
  const game::LevelData level = Shipped(1);
  const game::BuiltLevel built = game::BuildLevel(engine, &level, "Level1", nullptr);
  const game::TrailLine line = game::MakeTrailLine(level);
  const std::vector<game::Prop> props = game::TrailsideProps(line, level, game::PlaceFeatures(line, level.props));
  engine::GameObject* root = built.root->FindChild("Props");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Children().size(), props.size());
  auto& physics = engine::PhysicsWorld::Of(engine);
  for (const game::Prop& p : props) {
    const glm::vec3 above(p.centre.x, game::GroundHeight(p.centre.x, p.centre.y) + 0.5f, p.centre.y);
    const auto hit = physics.Raycast(above + glm::vec3(0.0f, 0.0f, -3.0f), {0.0f, 0.0f, 1.0f}, 6.0f);
    ASSERT_TRUE(hit) << "nothing to hit at " << p.centre.x << ", " << p.centre.y;
    EXPECT_EQ(hit->collider->Owner().Parent(), root);
    EXPECT_FALSE(hit->collider->IsTrigger());
    EXPECT_NE(hit->collider->Owner().GetComponent<engine::MeshRenderer>(), nullptr) << "drawn where it is hit";
  }
}

INSTANTIATE_TEST_SUITE_P(Level, ShippedTrail, ::testing::Range(1, game::kLevelCount + 1));

}  // namespace
