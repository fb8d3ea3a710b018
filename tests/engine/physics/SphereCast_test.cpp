// Sphere casts against the real world: the safe distance before a box, a slope and a body, a
// miss past the edge, the ignored object's subtree, triggers and layers, a start inside.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::Collider;
using engine::GameObject;
using physics_test::PhysicsTest;

constexpr float kRadius = 0.3f;  // metres

class SphereCast : public PhysicsTest {};

TEST_F(SphereCast, StopsTheBallWhereItTouchesAndMissesWhatItPasses) {
  // The box's near face is at z = 9; the ball's centre stops a radius before it.
  GameObject& crate = Crate("Crate", {0.0f, 0.0f, 10.0f});
  // Ground rising 1 m per 2 m along x under x in [24, 32].
  engine::HeightfieldShape field{9, 9, {8.0f, 8.0f}, {}};
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) field.heights.push_back(0.5f * static_cast<float>(x));
  auto& terrain = engine.CreateObject("Terrain");
  terrain.GetTransform().SetPosition({24.0f, 0.0f, 0.0f});
  terrain.AddComponent<Collider>(field);
  GameObject& ball = Body("Ball", engine::SphereShape{0.5f}, {-20.0f, 0.0f, 10.0f}, {.useGravity = false});

  // The slope's surface at (28, y, 4) is y = 2; straight down, the ball stops a radius off it
  // along its normal, which is sqrt(1.25) radii above it.
  const float overSlope = kRadius * std::sqrt(1.25f);
  const float graze = std::sqrt(kRadius * kRadius - 0.04f);  // along z, edge to centre at 0.2 m aside
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    const GameObject* object;  // null: no hit
    float distance;
    glm::vec3 normal;
    float tolerance = 2e-3f;  // metres
  };
  const Case cases[] = {
      {"box ahead", {0.0f, 0.0f, 0.0f}, {0, 0, 1}, 20.0f, &crate, 9.0f - kRadius, {0, 0, -1}},
      {"box just grazed",
       {1.2f, 0.0f, 0.0f},
       {0, 0, 3},
       20.0f,
       &crate,
       9.0f - graze,
       glm::vec3(0.2f, 0.0f, -graze) / kRadius,
       // Bullet's sweep finds an edge to within a few centimetres, not a face's millimetre.
       0.03f},
      {"past the box's edge", {1.35f, 0.0f, 0.0f}, {0, 0, 1}, 20.0f, nullptr, 0.0f, {}},
      {"short of the box", {0.0f, 0.0f, 0.0f}, {0, 0, 1}, 8.5f, nullptr, 0.0f, {}},
      {"down onto the slope",
       {28.0f, 10.0f, 4.0f},
       {0, -1, 0},
       20.0f,
       &terrain,
       8.0f - overSlope,
       glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f))},
      // Level across the slope: its centre stops where it sits a radius off the plane.
      {"level into the slope",
       {20.0f, 2.5f, 4.0f},
       {1, 0, 0},
       20.0f,
       &terrain,
       4.0f + 2.0f * (2.5f - overSlope),
       glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f))},
      {"along the slope just clear of it", {30.0f, 3.0f + overSlope + 0.02f, 1.0f}, {0, 0, 1}, 6.0f, nullptr, 0.0f, {}},
      {"a body", {-10.0f, 0.0f, 10.0f}, {-1, 0, 0}, 20.0f, &ball, 9.5f - kRadius, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = World().SphereCast(c.origin, c.direction, kRadius, c.maxDistance);
    if (!c.object) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Owner(), c.object);
    EXPECT_NEAR(hit->distance, c.distance, c.tolerance);
    EXPECT_GT(glm::dot(hit->normal, c.normal), 1.0f - c.tolerance);
    // Where it touches lies one radius from the ball's centre put at the safe distance.
    const glm::vec3 centre = c.origin + glm::normalize(c.direction) * hit->distance;
    EXPECT_NEAR(glm::length(hit->point - centre), kRadius, c.tolerance);
  }
}

TEST_F(SphereCast, LeavesOutTheIgnoredObjectWithEverythingBeneathItAndTriggersAndOtherLayers) {
  const Vehicle v = VehicleWithCargo();
  Crate("Volume", {0.0f, 0.0f, 7.0f}, {.isTrigger = true});
  Crate("Glass", {0.0f, 0.0f, 10.0f}, {.layer = 3});
  Crate("Wall", {0.0f, 0.0f, 14.0f});

  struct Case {
    const char* name;
    const GameObject* ignore;
    std::uint32_t mask;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing ignored", nullptr, engine::kAllLayers, "Chassis"},
      {"the vehicle ignored", &v.root, engine::kAllLayers, "Glass"},
      {"its chassis alone ignored", &v.chassis, engine::kAllLayers, "Cargo"},
      {"the vehicle and layer 3 left out", &v.root, ~(1u << 3), "Wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = World().SphereCast({0.0f, 0.0f, 0.0f}, {0, 0, 1}, kRadius, 50.0f, c.ignore, c.mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), c.expected);
  }
}

TEST_F(SphereCast, ABallStartingInsideABoxHitsAtOnceAndBadArgumentsHitNothing) {
  Crate("Crate", {0.0f, 0.0f, 0.0f});
  auto inside = World().SphereCast({0.0f, 0.0f, 0.5f}, {0, 0, -1}, kRadius, 10.0f);
  ASSERT_TRUE(inside);
  EXPECT_NEAR(inside->distance, 0.0f, 1e-3f);

  EXPECT_FALSE(World().SphereCast({0.0f, 0.0f, -5.0f}, {0, 0, 0}, kRadius, 10.0f)) << "no direction";
  EXPECT_FALSE(World().SphereCast({0.0f, 0.0f, -5.0f}, {0, 0, 1}, 0.0f, 10.0f)) << "no radius";
  EXPECT_FALSE(World().SphereCast({0.0f, 0.0f, -5.0f}, {0, 0, 1}, kRadius, 0.0f)) << "no length";
}

}  // namespace
