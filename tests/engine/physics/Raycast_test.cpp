// Ray casts against the real world (first hit, compound children, layers, triggers, moves not
// yet stepped) and the ray from a camera through a screen point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ScreenRay.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::BoxShape;
using engine::CameraProjection;
using engine::Collider;
using engine::ColliderSettings;
using engine::GameObject;
using engine::HeightfieldShape;
using engine::MeshShape;
using engine::Rigidbody;
using engine::SphereShape;
using physics_test::PhysicsTest;

// Casts rays into a freshly built scene and compares the hit's owner, point, normal and distance
// with values worked out by hand from the shapes. Apart from the pure ScreenRay checks, the tests
// use the fixture's engine and do not tick it, so dynamic bodies stay where they were placed and
// queries must see objects that no step has processed. Most tests loop over a table of cases,
// tracing the case name so that a failure tells which row broke. Vectors are compared by
// component, with the tolerance applied to each one.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Adds nothing to the fixture; it names the suite and lets its tests reach the protected engine,
// World and builders.
class Raycast : public PhysicsTest {};

TEST_F(Raycast, FirstHitReportsColliderPointNormalAndDistance) {
  // Ground rising 1 m per 2 m along x: a heightfield and the same slope as a mesh.
  HeightfieldShape field{9, 9, {8.0f, 8.0f}, {}};
  // Heights go in row by row, x running fastest; swapping the loops would make the ground rise
  // along z instead. Nine samples over 8 m stand 1 m apart, so the height at x 4 is 2 m and a ray
  // from y 10 travels 8 m.
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) field.heights.push_back(0.5f * static_cast<float>(x));
  auto& terrain = engine.CreateObject("Terrain");
  terrain.AddComponent<Collider>(field);
  auto& ramp = engine.CreateObject("Ramp");
  ramp.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
  // Both triangles are wound so that their edge cross product, (-32, 64, 0), points up out of the
  // slope, matching the heightfield's normal.
  ramp.AddComponent<Collider>(MeshShape{{{0, 0, 0}, {8, 4, 0}, {8, 4, 8}, {0, 0, 8}}, {0, 2, 1, 0, 3, 2}});
  GameObject& ball = Body("Ball", SphereShape{0.5f}, {-10.0f, 1.0f, 3.0f});
  // Lies below the terrain and ramp, so it cannot be the first hit of the rays aimed down at them.
  Floor(-1.0f);

  // The surface runs along (2, 1, 0), and (-0.5, 1, 0) is perpendicular to that, pointing upward.
  const glm::vec3 slope = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    const GameObject* object;
    glm::vec3 point, normal;
    float distance;
  };
  // The floor case passes a direction of length 2 and still expects 6, from y 5 down to y -1:
  // distance is in metres, not in multiples of the direction vector.
  const Case cases[] = {
      {"heightfield", {4.0f, 10.0f, 3.0f}, {0, -1, 0}, &terrain, {4.0f, 2.0f, 3.0f}, slope, 8.0f},
      {"mesh", {24.0f, 10.0f, 3.0f}, {0, -1, 0}, &ramp, {24.0f, 2.0f, 3.0f}, slope, 8.0f},
      {"sphere on a body", {-20.0f, 1.0f, 3.0f}, {1, 0, 0}, &ball, {-10.5f, 1.0f, 3.0f}, {-1, 0, 0}, 9.5f},
      {"box floor", {40.0f, 5.0f, 0.0f}, {0, -2, 0}, engine.FindByPath("Floor"), {40.0f, -1.0f, 0.0f}, {0, 1, 0}, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = World().Raycast(c.origin, c.direction, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Owner(), c.object);
    ExpectVec(hit->point, c.point, 1e-3f);
    ExpectVec(hit->normal, c.normal, 1e-3f);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

// Both parts belong to the cart's single body, so the body alone could not tell them apart; the
// hit has to name the child's collider and still lead back to the cart's Rigidbody.
TEST_F(Raycast, ACompoundBodyNamesTheChildColliderHit) {
  auto& cart = engine.CreateObject("Cart");
  cart.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  cart.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    auto& part = engine.CreateObject(x < 0 ? "Left" : "Right", &cart);
    part.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    part.AddComponent<Collider>(BoxShape{glm::vec3(0.5f)});
  }
  for (const char* name : {"Left", "Right"}) {
    SCOPED_TRACE(name);
    float x = name[0] == 'L' ? -1.0f : 1.0f;
    auto hit = World().Raycast({x, 10.0f, 0.0f}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), name);
    EXPECT_EQ(hit->collider->AttachedRigidbody(), cart.GetComponent<Rigidbody>());
    // The part's top is at 5 + 0.25, which is 4.75 m below the ray's start at y 10.
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
  }
}

TEST_F(Raycast, LayersTriggersAndDistanceChooseWhatARaySees) {
  // Each wall is 0.2 m thick, so its near face is 0.1 m before the z given.
  auto wall = [&](const char* name, float z, ColliderSettings settings) {
    auto& o = engine.CreateObject(name);
    o.GetTransform().SetPosition({0.0f, 0.0f, z});
    o.AddComponent<Collider>(BoxShape{{4.0f, 4.0f, 0.2f}}, settings);
  };
  wall("Volume", 2.0f, {.isTrigger = true});
  wall("Glass", 4.0f, {.layer = 3});
  wall("Stone", 6.0f, {});
  struct Case {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    float maxDistance;
    const char* expected;  // null: no hit
  };
  // The mask holds one bit per layer, so ~(1u << 3) drops only the glass. At 3.5 m the ray crosses
  // the volume at 1.9 m, which it does not report because triggers are off, and ends before the
  // glass at 3.9 m.
  const Case cases[] = {
      {"every layer", engine::kAllLayers, false, 50.0f, "Glass"},
      {"without layer 3", ~(1u << 3), false, 50.0f, "Stone"},
      {"only layer 3", 1u << 3, false, 50.0f, "Glass"},
      {"triggers too", engine::kAllLayers, true, 50.0f, "Volume"},
      {"short of the first wall", engine::kAllLayers, false, 3.5f, nullptr},
      {"no layer", 0u, false, 50.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = World().Raycast({0.0f, 0.0f, 0.0f}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), c.expected);
  }
  // A zero direction cannot be normalized; the cast must answer with no hit.
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}, 50.0f));
}

// Ignoring an object has to follow the object tree rather than the physics body: the cargo has a
// body of its own, yet ignoring the vehicle's root must leave it out too.
TEST_F(Raycast, PassesThroughTheIgnoredObjectsWithEverythingBeneathThem) {
  // The vehicle with a volume riding on it, then the world's own trigger, glass and wall.
  const Vehicle v = VehicleWithCargo();
  auto& volume = engine.CreateObject("CargoVolume", &v.root);
  volume.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.5f});
  volume.AddComponent<Collider>(BoxShape{glm::vec3(1.0f)}, ColliderSettings{.isTrigger = true});
  Crate("Volume", {0.0f, 0.0f, 7.0f}, {.isTrigger = true});
  Crate("Glass", {0.0f, 0.0f, 10.0f}, {.layer = 3});
  Crate("Wall", {0.0f, 0.0f, 14.0f});

  struct Case {
    const char* name;
    std::vector<const GameObject*> ignore;
    bool triggers;
    std::uint32_t mask;
    glm::vec3 origin;
    const char* expected;
  };
  const glm::vec3 before(0.0f, 0.0f, -2.0f);
  // Along z the boxes span: cargo volume 1 to 2, chassis 2.5 to 3.5, cargo 4.5 to 5.5, volume 6 to
  // 8, glass 9 to 11, wall 13 to 15. The cargo-only case starts at 4.5, beyond the chassis, which
  // would otherwise be hit first. The last case starts in the middle of the chassis with the cargo
  // still ahead, and both must be passed.
  const Case cases[] = {
      {"nothing ignored", {}, true, engine::kAllLayers, before, "CargoVolume"},
      {"the vehicle ignored, triggers seen", {&v.root}, true, engine::kAllLayers, before, "Volume"},
      {"the vehicle ignored", {&v.root}, false, engine::kAllLayers, before, "Glass"},
      {"its chassis alone ignored", {&v.chassis}, false, engine::kAllLayers, before, "Cargo"},
      {"its cargo alone ignored", {&v.cargo}, false, engine::kAllLayers, {0.0f, 0.0f, 4.5f}, "Glass"},
      {"the chassis and the cargo", {&v.chassis, &v.cargo}, false, engine::kAllLayers, before, "Glass"},
      {"the vehicle and layer 3 left out", {&v.root}, false, ~(1u << 3), before, "Wall"},
      {"from inside the ignored chassis", {&v.root}, false, engine::kAllLayers, {0.0f, 0.0f, 3.0f}, "Glass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = World().Raycast(c.origin, {0, 0, 1}, 50.0f, c.mask, c.triggers, c.ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), c.expected);
  }
}

// No tick separates the changes from the casts, so adding, moving and deactivating a collider must
// each show in the very next query.
TEST_F(Raycast, SeesEveryChangeMadeSinceTheLastStep) {
  auto& post = engine.CreateObject("Post");
  post.AddComponent<Collider>(BoxShape{glm::vec3(1.0f)});
  EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
  post.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  // The old place is checked as well as the new one, since a stale copy left at x 0 would still be
  // hit here.
  EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
  EXPECT_TRUE(World().Raycast({5, 10, 0}, {0, -1, 0}, 20.0f));
  post.SetActive(false);
  EXPECT_FALSE(World().Raycast({5, 10, 0}, {0, -1, 0}, 20.0f));
}

TEST(ScreenRay, PointsThroughThePixelFromTheNearPlane) {
  const float fov = 60.0f, halfTan = std::tan(glm::radians(30.0f));
  // The screen is twice as wide as high, so the horizontal half-angle's tangent is 2 * halfTan.
  // The quaternion takes w first, making this the identity, which looks along +z.
  CameraProjection camera{{1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0), fov, {800.0f, 400.0f}, 0.5f};
  struct Case {
    const char* name;
    glm::vec2 pixel;
    glm::vec3 direction;
  };
  // Pixels count from the bottom left with y upward: y 400 is the top edge and gives a positive y
  // direction.
  const Case cases[] = {
      {"centre", {400.0f, 200.0f}, {0, 0, 1}},
      {"top edge", {400.0f, 400.0f}, glm::normalize(glm::vec3(0, halfTan, 1))},
      {"bottom-left corner", {0.0f, 0.0f}, glm::normalize(glm::vec3(-2.0f * halfTan, -halfTan, 1))},
      {"right edge", {800.0f, 200.0f}, glm::normalize(glm::vec3(2.0f * halfTan, 0, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ray ray = engine::ScreenPointToRay(camera, c.pixel);
    ExpectVec(ray.direction, c.direction, 1e-5f);
    // The origin lies on the near plane, half a metre ahead of the camera.
    EXPECT_NEAR(glm::dot(ray.origin - camera.position, glm::vec3(0, 0, 1)), 0.5f, 1e-5f);
    // The origin also lies on the line from the camera through the pixel, so toward a corner it is
    // more than 0.5 m from the camera, though its depth is still 0.5.
    ExpectVec(glm::normalize(ray.origin - camera.position), c.direction, 1e-5f);
  }
  // Turned to face +x, the centre ray does too.
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // A quarter turn about y carries +z to +x.
  ExpectVec(engine::ScreenPointToRay(camera, {400.0f, 200.0f}).direction, {1, 0, 0}, 1e-5f);
}

TEST_F(Raycast, ACameraRayPicksTheObjectUnderThePixel) {
  auto& target = engine.CreateObject("Target");
  target.GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
  target.AddComponent<Collider>(SphereShape{1.0f});
  // Position and rotation keep their defaults; the expected pick needs a camera at the world
  // origin looking along +z.
  CameraProjection camera;
  camera.screenSize = {1000.0f, 1000.0f};
  camera.verticalFov = 90.0f;
  // At 90° a pixel's offset from the centre, over the half size, is the tangent: x 3/10.
  auto hit = World().Raycast(engine::ScreenPointToRay(camera, {500.0f + 500.0f * 0.3f, 500.0f}), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Owner(), &target);
  // The centre ray runs along z and passes 3 m from the middle of a sphere 1 m in radius, so the
  // hit above must have come from the pixel's offset.
  EXPECT_FALSE(World().Raycast(engine::ScreenPointToRay(camera, {500.0f, 500.0f}), 100.0f));
}

}  // namespace
