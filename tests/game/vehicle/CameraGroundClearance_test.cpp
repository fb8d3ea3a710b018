// The orbit camera over a slope: its pitch floor alone leaves it inside a rise behind the quad,
// the ground check lifts it out and keeps it looking at the quad.
#include "game/vehicle/CameraGroundClearance.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/RenderState.h"
#include "game/vehicle/JSOrbitCamera.h"
#include "support/EngineTest.h"

namespace {

constexpr float kDistance = 10.0f;  // metres from the target
constexpr float kClearance = 0.5f;  // metres

class CameraGroundClearanceTest : public test_support::EngineTest {
 protected:
  void SetUp() override { engine::InstallRenderState(engine); }

  /// Ground whose surface passes through the origin, rising by SLOPE degrees towards -z (behind
  /// the target); the target 1 m above the origin; the orbit at its lowest pitch.
  void Start(float slope, bool checked) {
    StartScene([=, this](engine::Engine& e) {
      auto& ground = e.CreateObject("Ground");
      const glm::quat tilt = glm::angleAxis(glm::radians(slope), glm::vec3(1, 0, 0));
      ground.GetTransform().SetRotation(tilt);
      ground.GetTransform().SetPosition(tilt * glm::vec3(0.0f, -0.5f, 0.0f));
      ground.AddComponent<engine::Collider>(engine::BoxShape{{60.0f, 1.0f, 60.0f}});
      target = &e.CreateObject("target");
      target->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
      camera = &e.CreateObject("OrbitCamera");
      camera->GetTransform().SetPosition({0.0f, 1.0f, -kDistance});
      auto& orbit = camera->AddComponent<game::JSOrbitCamera>();
      orbit.target = target;
      engine::TypeOf<game::JSOrbitCamera>().FindField("pitch")->set(orbit, 5.0f);
      if (checked) {
        auto& clearance = camera->AddComponent<game::CameraGroundClearance>();
        clearance.target = target;
        clearance.clearance = kClearance;
      }
    });
    Frames(60);
  }

  /// metres, the camera's height over the slope's surface straight under it
  float HeightOverGround(float slope) const {
    const glm::vec3 p = camera->GetTransform().Position();
    return p.y + p.z * std::tan(glm::radians(slope));
  }

  engine::GameObject* target = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST_F(CameraGroundClearanceTest, LiftsTheOrbitOutOfARiseBehindTheTargetAndKeepsLookingAtIt) {
  Start(25.0f, false);
  ASSERT_LT(HeightOverGround(25.0f), 0.0f) << "the pitch floor alone should leave it under this rise";

  Start(25.0f, true);
  EXPECT_NEAR(HeightOverGround(25.0f), kClearance, 0.05f);
  const glm::vec3 toTarget = glm::normalize(target->GetTransform().Position() - camera->GetTransform().Position());
  EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toTarget), 0.999f);
}

TEST_F(CameraGroundClearanceTest, LeavesACameraWellAboveTheGroundWhereTheOrbitPutIt) {
  Start(0.0f, false);
  const glm::vec3 unchecked = camera->GetTransform().Position();
  Start(0.0f, true);
  EXPECT_EQ(camera->GetTransform().Position(), unchecked);
}

}  // namespace
