// The chase camera: the quad the profile names, an under-damped ground spring, an instant height.
#include "game/vehicle/JSFollowCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/host/DesktopServices.h"
#include "game/profile/ProfileStore.h"
#include "support/ScratchFolder.h"

namespace {

constexpr double kStep = 0.02;  // seconds: one frame, one physics step

class JSFollowCameraTest : public ::testing::Test {
 protected:
  JSFollowCameraTest() {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
  }

  /// Three quads side by side; the camera starts 15 m further back than it wants to be behind
  /// the one PLAYER names.
  void Start(int player) {
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, player);
    engine.GetScenes().Register("Follow", [this, player](engine::Engine& e) {
      for (int i = 0; i < 3; ++i) {
        trucks.push_back(&e.CreateObject("Truck" + std::to_string(i)));
        trucks.back()->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
      }
      camera = &e.CreateObject("FollowCamera");
      follow = &camera->AddComponent<game::JSFollowCamera>();
      follow->offset = {0.0f, 2.0f, -5.0f};
      for (engine::GameObject* t : trucks) follow->Truck.push_back(t);
      camera->GetTransform().SetPosition(trucks[static_cast<std::size_t>(player)]->GetTransform().Position() +
                                         glm::vec3(0.0f, 2.0f, -20.0f));
    });
    ASSERT_TRUE(engine.StartScene("Follow"));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }
  /// How far the camera's forward is from pointing at the target, 0 when it looks straight at it.
  float LookError(const engine::GameObject& target) const {
    const glm::vec3 toTarget = glm::normalize(target.GetTransform().Position() - CameraPosition());
    return 1.0f - glm::dot(camera->GetTransform().Forward(), toTarget);
  }

  test_support::ScratchFolder folder;
  engine::Engine engine;
  std::vector<engine::GameObject*> trucks;
  engine::GameObject* camera = nullptr;
  game::JSFollowCamera* follow = nullptr;
};

class JSFollowCameraPlayerTest : public JSFollowCameraTest, public ::testing::WithParamInterface<int> {};

TEST_P(JSFollowCameraPlayerTest, FollowsTheQuadTheProfileNames) {
  const int player = GetParam();
  Start(player);
  Steps(1);
  const engine::GameObject& chosen = *trucks[static_cast<std::size_t>(player)];
  EXPECT_EQ(follow->target.Get(), &chosen);
  EXPECT_NEAR(LookError(chosen), 0.0f, 1e-5f);
}

// Not only the first entry: an index that is never read would pass with 0 alone.
INSTANTIATE_TEST_SUITE_P(Players, JSFollowCameraPlayerTest, ::testing::Values(0, 2));

TEST_F(JSFollowCameraTest, DefaultSpringOvershootsTheWantedPointAndSwingsBack) {
  Start(1);  // wants (10, 2, -5), starts at z = -20
  float highest = -20.0f;
  float lowestAfterHighest = 0.0f;
  for (int i = 0; i < 3000; ++i) {  // 60 s
    Steps(1);
    const glm::vec3 p = CameraPosition();
    ASSERT_NEAR(p.x, 10.0f, 1e-4f);
    ASSERT_EQ(p.y, 2.0f);
    if (p.z > highest) {
      highest = p.z;
      lowestAfterHighest = p.z;
    }
    lowestAfterHighest = std::min(lowestAfterHighest, p.z);
  }
  EXPECT_GT(highest, -5.0f + 1.0f);               // past the wanted point ...
  EXPECT_LT(lowestAfterHighest, -5.0f - 0.1f);    // ... and back before it ...
  EXPECT_NEAR(CameraPosition().z, -5.0f, 0.05f);  // ... and settled
  EXPECT_EQ(follow->target.Get(), trucks[1]);
}

TEST_F(JSFollowCameraTest, HeightFollowsAJumpInTheSameStepWhileTheGroundPullStillEases) {
  Start(0);
  Steps(10);
  const glm::vec3 before = CameraPosition();
  trucks[0]->GetTransform().SetPosition({0.0f, 2.0f, 3.0f});  // up 2 and forward 3 in one step
  Steps(1);
  const glm::vec3 after = CameraPosition();
  EXPECT_EQ(after.y, 4.0f);
  EXPECT_LT(glm::length(glm::vec2(after.x - before.x, after.z - before.z)), 0.5f);
}

TEST_F(JSFollowCameraTest, WantedPointTurnsWithTheQuadAndTheCameraLooksAtIt) {
  Start(0);
  trucks[0]->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing world +x
  Steps(3000);
  const glm::vec3 p = CameraPosition();
  EXPECT_NEAR(p.x, -5.0f, 0.05f);  // 5 m behind it, now along x
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_NEAR(LookError(*trucks[0]), 0.0f, 1e-5f);
}

TEST_F(JSFollowCameraTest, SwitchedOffItLeavesTheCameraWhereItIs) {
  Start(0);
  Steps(10);
  follow->SetEnabled(false);
  const glm::vec3 stopped = CameraPosition();
  trucks[0]->GetTransform().SetPosition({5.0f, 3.0f, 5.0f});
  Steps(50);
  EXPECT_EQ(CameraPosition(), stopped);
}

}  // namespace
