// The sky's floor: every ray steeper than it must land on the ground the camera stands over,
// or the sky would leave holes; and it must not be needlessly low, or the sky costs a full frame.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/render/SkyFloor.h"

namespace {

using engine::SkyFloor;

constexpr float kStraightDown = -1.5707963f;
/// a 1 km square of ground whose lowest point is 10 m below zero
const glm::vec3 kLo(-500.0f, -10.0f, -500.0f), kHi(500.0f, 60.0f, 500.0f);

struct FloorCase {
  const char* what;
  glm::vec3 eye;
  float reach;
  float expected;
};

TEST(SkyFloor, FollowsTheNearestSideTheReachAndTheDrop) {
  const FloorCase cases[] = {
      {"mid-field: the reach bounds the run",
       {0.0f, 2.0f, 0.0f},
       380.0f,
       -std::atan2(12.0f, std::sqrt(380.0f * 380.0f - 144.0f))},
      {"5 m from a side: the side bounds it", {495.0f, 2.0f, 0.0f}, 380.0f, -std::atan2(12.0f, 5.0f)},
      {"beyond the box", {520.0f, 2.0f, 0.0f}, 380.0f, kStraightDown},
      {"below the lowest height", {0.0f, -11.0f, 0.0f}, 380.0f, kStraightDown},
      {"higher over the ground than the reach", {0.0f, 400.0f, 0.0f}, 380.0f, kStraightDown},
  };
  for (const FloorCase& c : cases) EXPECT_NEAR(SkyFloor(c.eye, kLo, kHi, c.reach), c.expected, 1e-5f) << c.what;
}

TEST(SkyFloor, EveryRayBelowItMeetsTheGroundInsideTheBoxAndTheReach) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-499.0f, 499.0f), up(-9.0f, 120.0f), turn(0.0f, 6.2831853f),
      unit(0.0f, 1.0f);
  const float reach = 380.0f;
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 eye(across(random), up(random), across(random));
    const float floor = SkyFloor(eye, kLo, kHi, reach);
    ASSERT_LT(floor, 0.0f);
    // Any heading, any elevation from just under the floor to straight down.
    const float elevation = floor - 1e-4f - unit(random) * (floor - kStraightDown - 1e-4f);
    const float heading = turn(random);
    const glm::vec3 dir(std::cos(elevation) * std::sin(heading), std::sin(elevation),
                        std::cos(elevation) * std::cos(heading));
    const float along = (eye.y - kLo.y) / -dir.y;
    const glm::vec3 hit = eye + dir * along;
    EXPECT_LE(along, reach * 1.0001f) << "eye " << eye.x << " " << eye.y << " " << eye.z;
    EXPECT_GE(hit.x, kLo.x - 0.01f);
    EXPECT_LE(hit.x, kHi.x + 0.01f);
    EXPECT_GE(hit.z, kLo.z - 0.01f);
    EXPECT_LE(hit.z, kHi.z + 0.01f);
  }
}

}  // namespace
