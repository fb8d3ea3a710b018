// The test track as a player meets it: the chosen quad at the start on level, open ground, driven and braked; the
// shed's doors.
#include "game/scenes/TestTrack.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/profile/ProfileStore.h"
#include "game/vehicle/JSFollowCamera.h"
#include "game/vehicle/JSOrbitCamera.h"
#include "support/ScratchFolder.h"

namespace {

class TestTrackTest : public ::testing::Test {
 protected:
  TestTrackTest() {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    engine.GetScenes().Register("TestTrack", game::BuildTestTrack);
  }

  void Start(int player) {
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, player);
    ASSERT_TRUE(engine.StartScene("TestTrack"));
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine.Tick(1.0 / 60.0);
  }
  void Frame() { engine.Tick(1.0 / 60.0); }
  void TapKey(const char* key) {
    engine.GetInput().SetKey(key, true);
    Frame();
    engine.GetInput().SetKey(key, false);
    Frame();
  }
  /// The primary button goes down at FROM and comes up a frame later at TO (screen pixels).
  void Press(glm::vec2 from, glm::vec2 to) {
    engine.GetInput().SetMousePosition(from);
    engine.GetInput().SetMouseButton(0, true);
    Frame();
    engine.GetInput().SetMousePosition(to);
    engine.GetInput().SetMouseButton(0, false);
    Frame();
  }
  template <class T>
  T Field(const char* path, const char* type, const char* field) const {
    for (engine::Behaviour* b : engine.FindBehaviours(type))
      if (&b->Owner() == engine.FindByPath(path)) return std::get<T>(b->Type()->FindField(field)->get(*b));
    ADD_FAILURE() << "no " << type << " on " << path;
    return T{};
  }
  /// The name of the first thing a level ray from FROM along DIRECTION meets within 20 m, or "".
  std::string FirstHit(glm::vec3 from, glm::vec3 direction) {
    const auto hit = engine::PhysicsWorld::Of(engine).Raycast(from, direction, 20.0f);
    return hit ? hit->collider->Owner().Name() : "";
  }
  engine::GameObject& Quad(int i) const { return *engine.FindByPath("Quad" + std::to_string(i)); }
  float ForwardSpeed(int i) const {
    return glm::dot(Quad(i).GetComponent<engine::Rigidbody>()->Velocity(), Quad(i).GetTransform().Forward());
  }

  test_support::ScratchFolder folder;
  engine::Engine engine;
};

TEST_F(TestTrackTest, TheStartAreaIsLevelGroundAtZeroWithNothingStandingOnIt) {
  Start(0);
  auto& world = engine::PhysicsWorld::Of(engine);
  Quad(0).SetActive(false);  // the quad at the start is the one thing allowed there
  for (float x = -50.0f; x <= 50.0f; x += 10.0f) {
    for (float z = -50.0f; z <= 250.0f; z += 10.0f) {
      // From well above: the first thing hit must be the ground's top, not a feature or a quad.
      const auto hit = world.Raycast({x, 30.0f, z}, {0.0f, -1.0f, 0.0f}, 60.0f, engine::kAllLayers, true);
      ASSERT_TRUE(hit) << x << ", " << z;
      EXPECT_EQ(hit->collider->Owner().Name(), "Ground") << x << ", " << z;
      EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << x << ", " << z;
      EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f) << x << ", " << z;
    }
  }
}

TEST_F(TestTrackTest, TheFeaturesLieBeyondSixtyMetresWhereAWheelFindsThem) {
  Start(0);
  auto& world = engine::PhysicsWorld::Of(engine);
  const struct {
    glm::vec2 xz;
    const char* surface;
    float grip;
    float lowest;  ///< metres, the surface is at least this high there
  } cases[] = {
      {{95.0f, 20.0f}, "Slope", 1.0f, 4.0f},        {{85.0f, 80.0f}, "IcePatch", 0.3f, 0.04f},
      {{160.0f, 80.0f}, "SideSlope", 1.0f, 6.5f},   {{120.0f, 141.0f}, "Ramp", 1.0f, 0.8f},
      {{104.45f, 142.7f}, "SideRamp", 1.0f, 0.45f}, {{100.0f, 20.0f}, "FarGround", 1.0f, -0.01f},
      {{85.0f, 150.0f}, "MudPatch", 0.45f, 0.04f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    const auto hit = world.Raycast({c.xz.x, 30.0f, c.xz.y}, {0.0f, -1.0f, 0.0f}, 60.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), c.surface);
    EXPECT_EQ(hit->collider->Settings().grip, c.grip);
    EXPECT_GE(hit->point.y, c.lowest);
  }
  // The walls stand across the far ground.
  const auto wall = world.Raycast({130.0f, 1.0f, 150.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->collider->Owner().Name(), "WallNorth");
}

TEST_F(TestTrackTest, TheChosenQuadStartsAloneAtTheOriginHeadingPlusZBehindTheFollowCamera) {
  Start(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Quad(i).ActiveSelf(), i == 3) << "Quad" << i;
  EXPECT_EQ(Quad(3).GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_NEAR(Quad(3).GetTransform().Forward().z, 1.0f, 1e-6f);
  Seconds(0.1);
  auto* top = engine::TopCamera(engine);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Owner().Name(), "FollowCamera");
  EXPECT_EQ(engine::RenderingCameras(engine).size(), 1u);
}

TEST_F(TestTrackTest, APlayerOutsideTheGarageStartsQuadZeroForBothCamerasWithOneLine) {
  Start(7);
  Seconds(0.1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Quad(i).ActiveSelf(), i == 0) << "Quad" << i;
  EXPECT_EQ(engine.FindFirstObjectOfType<game::JSFollowCamera>()->target->Parent(), &Quad(0));
  EXPECT_EQ(engine.FindFirstObjectOfType<game::JSOrbitCamera>()->target.Get(), &Quad(0));
  EXPECT_EQ(engine.GetLog().Count("Profile key \"player\" holds 7, outside 0..4; using 0."), 1u);
  EXPECT_EQ(ProfileStore(engine.GetStore()).GetInt(ProfileKeys::player), 7);
}

TEST_F(TestTrackTest, TheFirstQuadDrivesOffOnWAndTheBrakeStopsIt) {
  Start(0);
  Seconds(1.0);
  engine.GetInput().SetKey("W", true);
  Seconds(5.0);
  EXPECT_GT(ForwardSpeed(0), 5.0f);
  EXPECT_GT(Quad(0).GetTransform().Up().y, 0.9f);
  engine.GetInput().SetKey("W", false);
  engine.GetInput().SetKey("Space", true);
  Seconds(4.0);
  EXPECT_LT(glm::length(Quad(0).GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
  EXPECT_LT(Quad(0).GetTransform().Position().z, 250.0f) << "it stayed on the open straight";
}

TEST_F(TestTrackTest, TheShedsBackDoorSwingsOutOnFAndBackAndIgnoresTheBrakeKey) {
  Start(0);
  Seconds(0.1);
  // From inside the shed, level with the back door's middle, looking out through it.
  const glm::vec3 inside{120.0f, 1.0f, 30.0f};
  EXPECT_EQ(FirstHit(inside, {1.0f, 0.0f, 0.0f}), "Panel");
  TapKey("Space");
  Seconds(0.5);
  EXPECT_FALSE(Field<bool>("Track/ShedBackDoor", "JSDoorMechanic", "isOpen"));
  EXPECT_EQ(FirstHit(inside, {1.0f, 0.0f, 0.0f}), "Panel");

  TapKey("F");
  Seconds(0.5);
  EXPECT_TRUE(Field<bool>("Track/ShedBackDoor", "JSDoorMechanic", "isOpen"));
  EXPECT_EQ(FirstHit(inside, {1.0f, 0.0f, 0.0f}), "") << "the doorway is clear";
  const glm::vec3 panel = engine.FindByPath("Track/ShedBackDoor/Panel")->GetTransform().Position();
  EXPECT_NEAR(panel.x, 123.5f, 0.01f) << "swung a quarter turn out of the shed";
  EXPECT_NEAR(panel.z, 29.5f, 0.01f);

  TapKey("F");
  Seconds(0.5);
  EXPECT_EQ(FirstHit(inside, {1.0f, 0.0f, 0.0f}), "Panel");
}

TEST_F(TestTrackTest, TheShedsFrontDoorOpensOnAClickAtItAndNotOnADrag) {
  Start(0);
  Seconds(0.1);
  // A camera drawn over the follow camera, facing the doorway from the start's side.
  auto& camera = engine.CreateObject("DoorCamera").AddComponent<engine::Camera>();
  camera.depth = 10.0f;
  camera.GetTransform().SetPosition({110.0f, 1.25f, 30.0f});
  camera.GetTransform().LookAt({116.85f, 1.25f, 30.0f});
  const auto* screen = engine.GetService<engine::Screen>();
  const glm::vec2 centre{screen->Width() / 2.0f, screen->Height() / 2.0f};
  const glm::vec3 outside{110.0f, 1.25f, 30.0f};
  EXPECT_EQ(FirstHit(outside, {1.0f, 0.0f, 0.0f}), "ShedDoor");

  Press(centre, centre + glm::vec2(60.0f, 0.0f));  // a drag of the orbit camera, not a click
  EXPECT_FALSE(Field<bool>("Track/ShedDoor", "JSVehicleDoor", "isOpen"));
  Press({5.0f, 5.0f}, {5.0f, 5.0f});  // a click on the sky
  EXPECT_FALSE(Field<bool>("Track/ShedDoor", "JSVehicleDoor", "isOpen"));

  Press(centre, centre);
  EXPECT_TRUE(Field<bool>("Track/ShedDoor", "JSVehicleDoor", "isOpen"));
  Seconds(1.0);
  EXPECT_NE(FirstHit(outside, {1.0f, 0.0f, 0.0f}), "ShedDoor") << "the doorway is open";
  Press(centre, centre);
  EXPECT_TRUE(Field<bool>("Track/ShedDoor", "JSVehicleDoor", "isOpen")) << "the click went through the doorway";
  // The open door stands out from its hinge towards the start: aimed at, a click shuts it.
  camera.GetTransform().LookAt(engine.FindByPath("Track/ShedDoor/Panel")->GetTransform().Position());
  Press(centre, centre);
  EXPECT_FALSE(Field<bool>("Track/ShedDoor", "JSVehicleDoor", "isOpen"));
  Seconds(1.0);
  EXPECT_EQ(FirstHit(outside, {1.0f, 0.0f, 0.0f}), "ShedDoor");
}

}  // namespace
