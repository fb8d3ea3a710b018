// A key swings the door about its own vertical axis, back from wherever it is, with its sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/vehicle/JSDoorMechanic.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioSource;

// Each test starts a scene holding one door under a turned parent, presses E, runs frames and
// judges the result from the door's local pose and the two audio sources. Start has to come first,
// since it fills the pointers and records the shut pose in closed, which Opening and the rotation
// checks measure against.
class JSDoorMechanicTest : public test_support::EngineTest {
 protected:
  struct DoorSetup {
    float angle = 90.0f;
    // Swings per second rather than degrees: 1 makes the whole turn last a second, 90 makes it
    // last 1/90 s.
    float speed = 90.0f;
    glm::vec3 mounting{0.0f};  // degrees, the shut door's local Euler angles
    bool sounds = true;
  };

  void Start(const DoorSetup& s) {
    StartScene([this, s](engine::Engine& e) {
      // Under a turned parent, so that local and world rotations differ.
      auto& body = e.CreateObject("Quad");
      body.GetTransform().SetEulerAngles({0.0f, 40.0f, 0.0f});
      door = &e.CreateObject("Door", &body);
      door->GetTransform().SetLocalRotation(engine::Transform::FromEuler(s.mounting));
      mechanic = &door->AddComponent<game::JSDoorMechanic>();
      mechanic->toggleKey = "E";
      mechanic->angle = s.angle;
      mechanic->speed = s.speed;
      openSound = &Sound(e, "OpenSound", "door_open");
      closeSound = &Sound(e, "CloseSound", "door_close");
      // Both sources exist either way, so the silent case can still read their counts and expect
      // 0.
      if (s.sounds) {
        mechanic->openSound = openSound;
        mechanic->closeSound = closeSound;
      }
    });
    Frames(1);
    // Taken before any key press, so it holds the shut pose in the parent's space, mounting
    // included.
    closed = door->GetTransform().LocalRotation();
  }

  static AudioSource& Sound(engine::Engine& e, const std::string& name, const std::string& clip) {
    auto& source = e.CreateObject(name).AddComponent<AudioSource>();
    // Keeps the source quiet at scene start, so the IsPlaying checks can only be tripped by the
    // mechanic.
    source.playOnAwake = false;
    source.clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{clip, 1.5});
    return source;
  }

  void PressE() {
    // Both edges arrive before the frame runs, so the press has to register although the key is
    // already up by then.
    engine.GetInput().SetKey("E", true);
    engine.GetInput().SetKey("E", false);
    Frames(1);
  }

  glm::quat Local() const { return door->GetTransform().LocalRotation(); }
  glm::vec3 LocalAxis(glm::vec3 axis) const { return Local() * axis; }
  /// degrees the door has turned from shut, about its shut vertical axis
  float Opening() const {
    glm::vec3 f = LocalAxis({0, 0, 1});
    glm::vec3 shutForward = closed * glm::vec3(0, 0, 1), shutRight = closed * glm::vec3(1, 0, 0);
    // Signed, within ±180 degrees: a door turned by +90 has its forward on shutRight, so atan2(1,
    // 0) gives 90, and one turned by -90 gives atan2(-1, 0).
    return glm::degrees(std::atan2(glm::dot(f, shutRight), glm::dot(f, shutForward)));
  }

  engine::GameObject* door = nullptr;
  game::JSDoorMechanic* mechanic = nullptr;
  AudioSource* openSound = nullptr;
  AudioSource* closeSound = nullptr;
  glm::quat closed{1.0f, 0.0f, 0.0f, 0.0f};
};

void ExpectSameRotation(glm::quat a, glm::quat b) {
  // A quaternion and its negative are the same rotation, hence the abs. For unit quaternions the
  // dot is the cosine of half the angle between them, so 1e-5 allows about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}

struct SwingCase {
  const char* what;
  float angle;
  glm::vec3 mounting;
  bool sounds;
  friend void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.what; }
};

class JSDoorMechanicSwing : public JSDoorMechanicTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(JSDoorMechanicSwing, EachPressOpensOrShutsAboutTheDoorsOwnVerticalAxis) {
  const SwingCase& c = GetParam();
  Start({c.angle, 90.0f, c.mounting, c.sounds});
  const glm::vec3 shutUp = LocalAxis({0, 1, 0}), shutRight = LocalAxis({1, 0, 0});

  PressE();
  Frames(1);  // 1/90 s of swing: done within two frames at 60 frames a second
  EXPECT_NEAR(glm::distance(LocalAxis({0, 1, 0}), shutUp), 0.0f, 1e-4f) << "the vertical axis stays put";
  // A quarter turn carries the shut forward onto the shut right, or onto its opposite for a
  // negative angle. Unmounted, (0, 0, 1) becomes (1, 0, 0) or (-1, 0, 0).
  EXPECT_NEAR(glm::distance(LocalAxis({0, 0, 1}), shutRight * (c.angle > 0 ? 1.0f : -1.0f)), 0.0f, 1e-4f);
  EXPECT_EQ(openSound->OneShotCount(), c.sounds ? 1 : 0);
  EXPECT_EQ(closeSound->OneShotCount(), 0);

  PressE();
  Frames(1);
  ExpectSameRotation(Local(), closed);
  // Counts add up over the test, so an unchanged 1 shows that shutting did not replay the opening
  // sound.
  EXPECT_EQ(openSound->OneShotCount(), c.sounds ? 1 : 0);
  EXPECT_EQ(closeSound->OneShotCount(), c.sounds ? 1 : 0);
  // A one-shot over the source, not a restart of the source's own playback.
  EXPECT_FALSE(openSound->IsPlaying());
  EXPECT_FALSE(closeSound->IsPlaying());
}

// The case's text becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , JSDoorMechanicSwing,
    ::testing::Values(SwingCase{"PositiveAngleTurnsForwardToTheRight", 90.0f, {0, 0, 0}, true},
                      SwingCase{"NegativeAngleOpensTheOtherWay", -90.0f, {0, 0, 0}, true},
                      SwingCase{"ATiltedDoorTurnsAboutItsOwnAxisNotItsParents", 90.0f, {25, 10, 30}, true},
                      SwingCase{"WithoutSoundsTheDoorSwingsSilently", 90.0f, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(JSDoorMechanicTest, ASecondPressMidSwingTurnsTheDoorBackFromWhereItIs) {
  Start({.speed = 1.0f});  // a one-second swing
  PressE();
  Frames(29);
  // PressE ran one frame itself, so 30 frames or 0.5 s have passed. A steady swing would stand at
  // 45 degrees; the bounds leave 15 either way.
  const float partial = Opening();
  ASSERT_GT(partial, 30.0f);
  ASSERT_LT(partial, 60.0f);

  PressE();
  float last = Opening();
  EXPECT_LT(last, partial) << "the opening swing goes on";
  // One frame of a steady 90 degrees a second is 1.5 degrees, so 3 leaves room for it but catches
  // a jump to shut.
  EXPECT_GT(last, partial - 3.0f) << "the closing swing did not start from the door's position";
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_LE(Opening(), last + 1e-3f) << "frame " << i << " of the closing swing";
    last = Opening();
  }
  ExpectSameRotation(Local(), closed);
  EXPECT_EQ(closeSound->OneShotCount(), 1);
}

TEST_F(JSDoorMechanicTest, APausedGameHoldsTheSwingUntilTimeRunsAgain) {
  Start({});
  engine.GetTime().SetTimeScale(0.0);
  PressE();
  Frames(10);
  EXPECT_NEAR(Opening(), 0.0f, 1e-3f);
  EXPECT_EQ(openSound->OneShotCount(), 1) << "the press itself is taken";

  engine.GetTime().SetTimeScale(1.0);
  // Two frames are 1/30 s, longer than the 1/90 s swing, so the door must be fully open.
  Frames(2);
  EXPECT_NEAR(Opening(), 90.0f, 1e-2f);
}

}  // namespace
