// A click opens or shuts the door by its animator, only when the camera ray meets the door first.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Animator.h"
#include "game/vehicle/JSVehicleDoor.h"
#include "support/EngineTest.h"

namespace {

using engine::Animator;
using engine::AudioSource;

/// What lies on the ray from the camera through the pointer, besides the door.
enum class InFront { Nothing, Wall, TriggerVolume };

// The settings a test may vary. The defaults put the door straight ahead of the camera with the
// pointer on it, so a case names only what it changes.
struct DoorScene {
  float doorDistance = 5.0f;           // metres ahead of the camera
  InFront inFront = InFront::Nothing;  // 2 m ahead of the camera
  glm::vec2 pointer{640.0f, 360.0f};   // pixels; the centre of the 1280 x 720 screen
  bool cameraOn = true;
  bool animatorOnAnotherObject = false;  // the scene sets doorAnimator instead of leaving it empty
};

// Builds a camera, a door and perhaps an obstacle between them, then leaves the clicking to the
// tests. Start must come before any click, because it makes the scene, places the pointer and runs
// the first frame, in which the door switches its animator off.
class JSVehicleDoorTest : public test_support::EngineTest {
 protected:
  // Installed at construction, so the render state is there before Start creates the camera.
  JSVehicleDoorTest() { engine::InstallRenderState(engine); }

  void Start(const DoorScene& s) {
    StartScene([this, s](engine::Engine& e) {
      auto& camera = e.CreateObject("Camera");
      camera.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
      camera.AddComponent<engine::Camera>().SetEnabled(s.cameraOn);

      auto& quad = e.CreateObject("Quad");
      quad.GetTransform().SetPosition({0.0f, 1.0f, s.doorDistance});
      // The door hangs under the quad without a position of its own, so doorDistance, set on the
      // quad, is also the distance of the collider the ray has to meet.
      auto& doorObject = e.CreateObject("Door", &quad);
      doorObject.AddComponent<engine::Collider>(engine::BoxShape{{1.0f, 1.2f, 0.1f}});
      // The door's object has an animator even when the scene names another, so a test can see
      // which of the two was driven.
      ownAnimator = &doorObject.AddComponent<Animator>();
      door = &doorObject.AddComponent<game::JSVehicleDoor>();
      if (s.animatorOnAnotherObject) {
        sceneAnimator = &e.CreateObject("DoorAnimation").AddComponent<Animator>();
        door->doorAnimator = sceneAnimator;
      }
      openSound = &Sound(e, "OpenSound", "door_open");
      closeSound = &Sound(e, "CloseSound", "door_close");
      door->openSound = openSound;
      door->closeSound = closeSound;

      if (s.inFront != InFront::Nothing) {
        auto& obstacle = e.CreateObject("Obstacle");
        // Two metres ahead on the same line puts the obstacle between the camera and the door at
        // its default five metres.
        obstacle.GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
        engine::ColliderSettings settings;
        // The wall and the trigger volume share place and size; this flag alone decides whether
        // the click gets through.
        settings.isTrigger = s.inFront == InFront::TriggerVolume;
        obstacle.AddComponent<engine::Collider>(engine::BoxShape{{3.0f, 3.0f, 0.2f}}, settings);
      }
    });
    // The click itself carries no position: the ray goes through wherever the pointer was put
    // here.
    engine.GetInput().SetMousePosition(s.pointer);
    Frames(1);
  }

  static AudioSource& Sound(engine::Engine& e, const std::string& name, const std::string& clip) {
    auto& source = e.CreateObject(name).AddComponent<AudioSource>();
    // Nothing plays by itself, so a playing sound is proof that a click started it.
    source.playOnAwake = false;
    source.clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{clip, 2.0});
    return source;
  }

  /// The animator the door drives.
  Animator& Driven() const { return sceneAnimator ? *sceneAnimator : *ownAnimator; }

  game::JSVehicleDoor* door = nullptr;
  Animator* ownAnimator = nullptr;
  Animator* sceneAnimator = nullptr;
  AudioSource* openSound = nullptr;
  AudioSource* closeSound = nullptr;
};

TEST_F(JSVehicleDoorTest, ClicksOpenThenShutTheDoorEachRestartingItsSound) {
  Start({});
  EXPECT_FALSE(ownAnimator->Enabled()) << "the door rests until the first click";

  door->OnPointerClick();
  EXPECT_TRUE(ownAnimator->Enabled());
  EXPECT_TRUE(ownAnimator->GetBool("IsOpen"));
  EXPECT_TRUE(openSound->IsPlaying());
  EXPECT_FALSE(closeSound->IsPlaying());
  // Lets the two-second open sound run on, so that a later restart shows as a jump back to zero.
  Frames(30);

  door->OnPointerClick();
  EXPECT_FALSE(ownAnimator->GetBool("IsOpen"));
  EXPECT_TRUE(closeSound->IsPlaying());
  // Guards the last check: without real progress here, a position of 0.0 would not prove a
  // restart.
  ASSERT_GT(openSound->PlaybackPosition(), 0.4);

  door->OnPointerClick();
  EXPECT_TRUE(ownAnimator->GetBool("IsOpen"));
  EXPECT_TRUE(openSound->IsPlaying());
  EXPECT_EQ(openSound->PlaybackPosition(), 0.0) << "the open sound starts again from its beginning";
}

TEST_F(JSVehicleDoorTest, AnAnimatorSetByTheSceneIsTheOneSwitchedOffAndDriven) {
  Start({.animatorOnAnotherObject = true});
  EXPECT_FALSE(sceneAnimator->Enabled());
  // The door's own animator keeps running, since the reference set by the scene takes its place
  // entirely.
  EXPECT_TRUE(ownAnimator->Enabled());

  door->OnPointerClick();
  EXPECT_TRUE(sceneAnimator->Enabled());
  EXPECT_TRUE(sceneAnimator->GetBool("IsOpen"));
  EXPECT_FALSE(ownAnimator->GetBool("IsOpen"));
}

// One scene and whether a click in it counts; onDoor is the expected value of the ray test and of
// all its effects.
struct ClickCase {
  const char* what;
  DoorScene setup;
  bool onDoor;
  friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }
};

class JSVehicleDoorClicks : public JSVehicleDoorTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(JSVehicleDoorClicks, OnlyAClickWhoseRayMeetsTheDoorFirstCounts) {
  const ClickCase& c = GetParam();
  Start(c.setup);
  // The ray test is asked first by itself, so a failure shows whether the ray or the reaction to
  // the click went wrong.
  EXPECT_EQ(door->IsClickOnDoor(), c.onDoor);

  door->OnPointerClick();
  // The animator rests until a click counts, so it is still off after a click that missed.
  EXPECT_EQ(Driven().Enabled(), c.onDoor);
  EXPECT_EQ(Driven().GetBool("IsOpen"), c.onDoor);
  EXPECT_EQ(openSound->IsPlaying(), c.onDoor);
  EXPECT_FALSE(closeSound->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(, JSVehicleDoorClicks,
                         ::testing::Values(ClickCase{"PointerOnTheDoor", {}, true},
                                           ClickCase{"AWallInFrontOfTheDoor", {.inFront = InFront::Wall}, false},
                                           // Trigger volumes are invisible: the player clicks on what is shown.
                                           ClickCase{
                                               "OnlyATriggerVolumeInFront", {.inFront = InFront::TriggerVolume}, true},
                                           ClickCase{"PointerBesideTheDoor", {.pointer = {40.0f, 40.0f}}, false},
                                           // Beyond the camera's far plane too: the cast has no length limit.
                                           ClickCase{"ADoorFarAway", {.doorDistance = 1500.0f}, true},
                                           ClickCase{"NoCameraRenders", {.cameraOn = false}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
