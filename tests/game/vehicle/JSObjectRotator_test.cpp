// The steady spin: degrees per second of scaled time about an axis of the object's own.
#include "game/vehicle/JSObjectRotator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace {

class JSObjectRotatorTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    StartScene([this](engine::Engine& e) {
      spinner = &e.CreateObject("spinner");
      // Tilted, so that its own up differs from the world's.
      spinner->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
      rotator = &spinner->AddComponent<game::JSObjectRotator>();
    });
    Frames(1);
  }

  /// The turn since START, about the object's own axes.
  glm::quat LocalTurnSince(glm::quat start) const { return glm::inverse(start) * spinner->GetTransform().Rotation(); }

  engine::GameObject* spinner = nullptr;
  game::JSObjectRotator* rotator = nullptr;
};

TEST_F(JSObjectRotatorTest, DefaultsTurnTenDegreesASecondAboutTheLocalUpAxis) {
  const glm::quat start = spinner->GetTransform().Rotation();
  // The engine cuts a frame to 0.333 s, so a 0.5 s step is two frames of 0.25 s: 2.5° each.
  Frames(1, 0.25);
  const glm::quat oneFrame = glm::angleAxis(glm::radians(2.5f), glm::vec3(0, 1, 0));
  EXPECT_NEAR(std::abs(glm::dot(LocalTurnSince(start), oneFrame)), 1.0f, 1e-6f);
  Frames(1, 0.25);
  const glm::quat fiveDegrees = glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 1, 0));
  EXPECT_NEAR(std::abs(glm::dot(LocalTurnSince(start), fiveDegrees)), 1.0f, 1e-6f);
}

TEST_F(JSObjectRotatorTest, FollowsScaledTimeAndAZeroAxisLeavesItStill) {
  engine.GetTime().SetTimeScale(0.0);
  glm::quat start = spinner->GetTransform().Rotation();
  Frames(10);
  EXPECT_NEAR(std::abs(glm::dot(spinner->GetTransform().Rotation(), start)), 1.0f, 1e-6f);

  engine.GetTime().SetTimeScale(1.0);
  rotator->rotationAxis = glm::vec3(0.0f);
  Frames(10);
  const glm::quat after = spinner->GetTransform().Rotation();
  EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(after.x, after.y, after.z, after.w))));
  EXPECT_NEAR(std::abs(glm::dot(after, start)), 1.0f, 1e-6f);
}

}  // namespace
