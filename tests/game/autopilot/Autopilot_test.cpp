// The autopilot driving a real quad over the test track: scattered checkpoints, obstacles, a wall, no level.
#include "game/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "game/content/TrailLine.h"
#include "game/vehicle/JSInputController.h"
#include "tests/game/autopilot/TrackLevelFixture.h"

namespace {

using autopilot_test::Level;

// One held key out of the five is enough for true, so an EXPECT_FALSE on this shows that throttle,
// steering, reverse and brake are all released.
bool AnyKeyHeld(engine::Engine& e) {
  for (const char* key : {"W", "A", "S", "D", "Space"})
    if (e.GetInput().GetKey(key)) return true;
  return false;
}

bool Logged(engine::Engine& e, const std::string& line) { return e.GetLog().Count(line) > 0; }

// The expected order follows from the distance to what is left at each pickup. From the start at
// the origin, Behind is 20 m away, SharpTurn 31 m, Far 45 m and Across 76 m. From Behind,
// SharpTurn is 22 m away and Far 63 m; from SharpTurn, Far is 62 m and Across 106 m.
TEST(Autopilot, EveryQuadCollectsTheNearestCheckpointEachTimeThenStopsInTheFinishWithTheCargoAboard) {
  for (int player = 0; player < 5; ++player) {
    SCOPED_TRACE("Quad" + std::to_string(player));
    Level level(player);
    // Created out of the order of driving: behind the start first, then a right angle, then out and across.
    level.Checkpoint("Far", {20.0f, 40.0f});
    level.Checkpoint("Behind", {0.0f, -20.0f});
    level.Checkpoint("SharpTurn", {22.0f, -22.0f});
    level.Checkpoint("Across", {-30.0f, 70.0f});
    auto& finish = level.Finish({0.0f, 120.0f});
    game::Autopilot::Install(level.engine).SetOn(true);

    float fastest = 0.0f;
    // Both drives below share this maximum, so the speed limit covers the run to the finish as
    // well as the checkpoints.
    const auto watchSpeed = [&] { fastest = std::max(fastest, level.Speed()); };
    // A failed ASSERT leaves the whole test, so the quads after this one are not tried.
    ASSERT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 150.0, watchSpeed))
        << level.collected.size() << " collected";
    EXPECT_EQ(level.collected, (std::vector<std::string>{"Behind", "SharpTurn", "Far", "Across"}));
    ASSERT_TRUE(level.RunUntil([&] { return level.Speed() < 0.2f; }, 60.0, watchSpeed));
    // The extra second shows that the quad stays put, since a speed under 0.2 could also be a
    // passing moment.
    level.Seconds(1.0);
    const glm::vec3 at = level.Quad().GetTransform().Position();
    EXPECT_LT(std::abs(at.x - finish.GetTransform().Position().x), 4.0f);
    EXPECT_LT(std::abs(at.z - finish.GetTransform().Position().z), 4.0f);
    EXPECT_TRUE(level.engine.GetInput().GetKey("Space")) << "it holds the brake in the finish";
    EXPECT_EQ(level.cargoWatch->left, 0) << "the cargo fell off";
    // The up vector's y is the cosine of the tilt, so 0.9 allows about 26° from upright.
    EXPECT_GT(level.Quad().GetTransform().Up().y, 0.9f);
    EXPECT_LT(fastest, 12.0f) << "a moderate speed keeps the cargo aboard";
    EXPECT_TRUE(Logged(level.engine, "Autopilot collected a checkpoint; 0 left."));
    EXPECT_TRUE(Logged(level.engine, "Autopilot reached the finish."));
  }
}

/// A trail that runs straight ahead for 30 m before it bends to the gate: the autopilot keeps to
/// it rather than cutting across, and comes back onto it when it starts beside it.
TEST(Autopilot, FollowsItsLevelsTrailToTheGateRatherThanTheStraightLine) {
  // Over each stretch the straight line to the gate runs 3 to 8 m right of the start's x, and
  // 8 to 13 m right of a trail 5 m to the left.
  const struct {
    float trailX;    ///< metres: where the trail runs before its bend
    float from, to;  ///< metres of z over which the quad is watched
    float within;    ///< metres it keeps to the trail there
  } cases[] = {{0.0f, 10.0f, 20.0f, 2.0f}, {-5.0f, 15.0f, 25.0f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "trail at x " << c.trailX);
    Level level;
    auto& levelObject = level.engine.CreateObject("Level1");
    auto& gate = level.Checkpoint("Bend", {20.0f, 60.0f});
    gate.SetParent(&levelObject);
    auto& path = levelObject.AddComponent<game::TrailPath>();
    for (int z = 0; z <= 30; ++z) path.line.points.emplace_back(c.trailX, static_cast<float>(z));
    for (int i = 1; i <= 36; ++i)
      path.line.points.push_back(glm::mix(glm::vec2(c.trailX, 30.0f), glm::vec2(20.0f, 60.0f), i / 36.0f));
    path.line.stops = {path.line.points.size() - 1};
    path.gates = {&gate};
    game::Autopilot::Install(level.engine).SetOn(true);

    float widest = 0.0f;
    const auto watch = [&] {
      const glm::vec3 at = level.Quad().GetTransform().Position();
      if (at.z > c.from && at.z < c.to) widest = std::max(widest, std::fabs(at.x - c.trailX));
    };
    EXPECT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 40.0, watch));
    EXPECT_LT(widest, c.within);
  }
}

/// A trail out to a far gate and back past a nearer one: the autopilot takes them in the trail's
/// order, not the nearer first, and slows for the hairpin at the far gate.
TEST(Autopilot, TakesATrailsGatesInItsOrderAndSlowsForItsHairpin) {
  Level level;
  auto& levelObject = level.engine.CreateObject("Level1");
  auto& far = level.Checkpoint("Far", {0.0f, 60.0f});
  auto& near = level.Checkpoint("Near", {16.0f, 24.0f});
  far.SetParent(&levelObject);
  near.SetParent(&levelObject);
  auto& path = levelObject.AddComponent<game::TrailPath>();
  for (int z = 0; z <= 60; ++z) path.line.points.emplace_back(0.0f, static_cast<float>(z));
  path.line.stops = {path.line.points.size() - 1};
  for (int i = 1; i <= 40; ++i)
    path.line.points.push_back(glm::mix(glm::vec2(0.0f, 60.0f), glm::vec2(16.0f, 24.0f), i / 40.0f));
  path.line.stops.push_back(path.line.points.size() - 1);
  path.gates = {&far, &near};
  game::Autopilot::Install(level.engine).SetOn(true);

  bool nearFirst = false;
  float fastestAtTheHairpin = 0.0f;
  const auto watch = [&] {
    nearFirst = nearFirst || (!near.ActiveInHierarchy() && far.ActiveInHierarchy());
    const glm::vec3 at = level.Quad().GetTransform().Position();
    if (at.z > 52.0f && far.ActiveInHierarchy()) fastestAtTheHairpin = std::max(fastestAtTheHairpin, level.Speed());
  };
  EXPECT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 60.0, watch));
  EXPECT_FALSE(nearFirst) << "the nearer gate is the trail's second";
  EXPECT_LT(fastestAtTheHairpin, 6.5f) << "m/s into a bend that turns back on itself";
}

TEST(Autopilot, SteersRoundAnObstacleStandingOnTheStraightLineWithoutTouchingIt) {
  const struct {
    const char* name;
    engine::ColliderShape shape;
    float centreY;  ///< metres
  } cases[] = {
      {"Rock", engine::BoxShape{{3.0f, 1.2f, 2.0f}}, 0.6f},
      {"Tree", engine::CapsuleShape{0.5f, 6.0f}, 3.0f},
      {"Boulder", engine::BoxShape{{9.0f, 2.5f, 4.0f}}, 1.25f},
      // A dome 0.8 m high: its flank at the rays' height slopes at about 36°.
      {"SunkRock", engine::SphereShape{1.6f}, -0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.Checkpoint("Ahead", {0.0f, 60.0f});
    auto& touches = level.Obstacle(c.name, {0.0f, 28.0f}, c.shape, c.centreY);
    game::Autopilot::Install(level.engine).SetOn(true);
    EXPECT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 40.0));
    EXPECT_EQ(touches.entered, 0);
    EXPECT_EQ(level.cargoWatch->left, 0);
  }
}

// The wall's near face is at 1.8 - 0.5 = 1.3 m and it reaches 12 m to either side, so there is no
// room to turn without reversing first.
TEST(Autopilot, BacksOffAWallItIsStuckAgainstAndDrivesRoundIt) {
  Level level;
  // The quad's nose (1 m ahead of its root) stands 0.3 m short of a wall 24 m wide; the checkpoint lies behind it.
  level.Obstacle("Wall", {0.0f, 1.8f}, engine::BoxShape{{24.0f, 2.0f, 1.0f}}, 1.0f);
  level.Checkpoint("BeyondTheWall", {0.0f, 25.0f});
  game::Autopilot::Install(level.engine).SetOn(true);
  // Latched while the drive runs, because S is up again by the time the quad goes forward to the
  // checkpoint.
  bool reversed = false;
  EXPECT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 60.0,
                             [&] { reversed = reversed || level.engine.GetInput().GetKey("S"); }));
  EXPECT_TRUE(reversed);
  EXPECT_EQ(level.cargoWatch->left, 0);
}

TEST(Autopilot, ClimbsTheSlopeSlowlyWithTheCargoAboard) {
  Level level(4);  // the fastest quad, with a long run-up
  // The track's 12° slope rises towards +x from x = 70; the gate stands on it, 22 m up the slope.
  level.Quad().GetTransform().SetPosition({20.0f, 0.0f, 20.0f});
  level.Quad().GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  level.Checkpoint("UpTheSlope", {92.0f, 20.0f}, 22.0f * std::tan(glm::radians(12.0f)));
  game::Autopilot::Install(level.engine).SetOn(true);
  float fastestOnSlope = 0.0f;
  EXPECT_TRUE(level.RunUntil([&] { return level.Remaining() == 0; }, 40.0,
                             [&] {
                               if (level.Quad().GetTransform().Position().x > 73.0f)
                                 fastestOnSlope = std::max(fastestOnSlope, level.Speed());
                             }));
  EXPECT_GT(fastestOnSlope, 1.0f);
  EXPECT_LT(fastestOnSlope, 7.5f);
  EXPECT_EQ(level.cargoWatch->left, 0);
}

TEST(Autopilot, BacksRoundToASmallFinishInsideItsTurningCircle) {
  Level level;
  // Just off to the right: driving forwards at full lock only circles round it.
  auto& finish = level.Finish({3.0f, 0.5f}, {2.0f, 4.0f, 2.0f});
  game::Autopilot::Install(level.engine).SetOn(true);
  bool reversed = false;
  EXPECT_TRUE(level.RunUntil([&] { return level.engine.GetLog().Count("Autopilot reached the finish.") > 0; }, 30.0,
                             [&] { reversed = reversed || level.engine.GetInput().GetKey("S"); }));
  EXPECT_TRUE(reversed);
  // The finish is logged on reaching it, so the quad gets time to come to rest before its place is
  // measured.
  level.Seconds(2.0);
  const glm::vec3 at = level.Quad().GetTransform().Position() - finish.GetTransform().Position();
  EXPECT_LT(std::abs(at.x), 1.5f);
  EXPECT_LT(std::abs(at.z), 1.5f);
  EXPECT_EQ(level.cargoWatch->left, 0);
}

// Each drive builds its own level, so nothing carries over between them. Positions are compared
// exactly, with no tolerance: any dependence on real time or unseeded randomness could show up as
// a difference.
TEST(Autopilot, TheSameLevelGivesTheSameDrive) {
  const auto drive = [] {
    Level level(2);
    level.Checkpoint("Right", {15.0f, 10.0f});
    level.Checkpoint("Left", {-20.0f, 40.0f});
    level.Obstacle("Rock", {-8.0f, 26.0f}, engine::BoxShape{{3.0f, 1.2f, 2.0f}}, 0.6f);
    game::Autopilot::Install(level.engine).SetOn(true);
    level.Seconds(12.0);
    return std::make_pair(level.Quad().GetTransform().Position(), level.collected);
  };
  const auto first = drive();
  // Two drives that collected nothing would have equal lists, so the comparison needs at least one
  // pickup to mean much.
  EXPECT_FALSE(first.second.empty());
  EXPECT_EQ(drive(), first);
}

TEST(Autopilot, LeavesTheQuadAloneWithoutALevelOrWithoutAnActiveQuad) {
  // With true the quad is active but has neither checkpoint nor finish to drive to; with false
  // there is a checkpoint 30 m ahead but the quad is switched off. That is why the count left at
  // the end is 0 in one case and 1 in the other.
  for (bool quadOn : {true, false}) {
    SCOPED_TRACE(quadOn ? "no level" : "no active quad");
    Level level;
    if (!quadOn) {
      level.Checkpoint("Ahead", {0.0f, 30.0f});
      level.Quad().SetActive(false);
    }
    game::Autopilot::Install(level.engine).SetOn(true);
    level.Seconds(3.0);
    EXPECT_FALSE(AnyKeyHeld(level.engine));
    EXPECT_LT(glm::length(level.Quad().GetTransform().Position()), 0.1f);
    EXPECT_EQ(level.Remaining(), quadOn ? 0u : 1u);
  }
}

TEST(Autopilot, DrivesThroughThePlayersKeysAndLetsGoOfThemWhenTurnedOff) {
  Level level;
  level.Checkpoint("Ahead", {0.0f, 80.0f});
  auto& autopilot = game::Autopilot::Install(level.engine);
  // Comparing addresses shows that a second Install hands back the existing autopilot rather than
  // adding another that would press the same keys.
  EXPECT_EQ(&game::Autopilot::Install(level.engine), &autopilot) << "one per engine";
  autopilot.SetOn(true);
  level.Seconds(2.0);
  EXPECT_TRUE(level.engine.GetInput().GetKey("W"));
  auto* input = level.engine.FindFirstObjectOfType<game::JSInputController>();
  ASSERT_TRUE(input);
  // Reading the controller's axis as well as the key shows that the press gets through to the
  // quad's own input.
  EXPECT_EQ(input->verticalInput, 1.0f);
  EXPECT_GT(level.Speed(), 3.0f);

  autopilot.SetOn(false);
  // A few frames must pass before the released keys show in the controller's axis.
  level.Seconds(0.1);
  EXPECT_FALSE(AnyKeyHeld(level.engine));
  EXPECT_EQ(input->verticalInput, 0.0f);
  EXPECT_TRUE(Logged(level.engine, "Autopilot on."));
  EXPECT_TRUE(Logged(level.engine, "Autopilot off."));
}

}  // namespace
