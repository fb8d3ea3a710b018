// The wheel lock: a point on the wheel's forward axis, taken from the object's starting local z.
#include "game/vehicle/JSLockRotation.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class JSLockRotationTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    StartScene([this](engine::Engine& e) {
      wheel = &e.CreateObject("wheel");
      wheel->GetTransform().SetPosition({4.0f, 1.0f, 2.0f});
      wheel->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is world +x
      locked = &e.CreateObject("locked");
      locked->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
      locked->GetTransform().SetEulerAngles(kTilt);
      locked->AddComponent<game::JSLockRotation>().wheel = wheel;
    });
  }

  static constexpr glm::vec3 kTilt{20.0f, 0.0f, 10.0f};  // degrees
  engine::GameObject* wheel = nullptr;
  engine::GameObject* locked = nullptr;
};

TEST_F(JSLockRotationTest, SitsStartingZAlongTheWheelForwardAndKeepsItsRotation) {
  const glm::quat rotation = locked->GetTransform().Rotation();
  Frames(1);
  // Only the starting z (3) counts; the 1 and 2 play no part.
  ExpectNear(locked->GetTransform().Position(), {7.0f, 1.0f, 2.0f});
  EXPECT_NEAR(glm::dot(locked->GetTransform().Rotation(), rotation), 1.0f, 1e-5f);
}

TEST_F(JSLockRotationTest, FollowsTheWheelWithTheDistanceTakenAtTheStart) {
  Frames(1);
  // The object's local position is now the pinned point; it must not become the new distance.
  wheel->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  wheel->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // forward is world −z
  Frames(1);
  ExpectNear(locked->GetTransform().Position(), {0.0f, 0.5f, -3.0f});
}

}  // namespace
