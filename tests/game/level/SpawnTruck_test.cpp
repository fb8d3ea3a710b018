// The start: only the quad the profile names is switched on, at the start object's pose, before any first frame.
#include "game/level/SpawnTruck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "game/profile/ProfileStore.h"
#include "support/ScratchFolder.h"

namespace {

/// Records whether its object was active when its first frame came.
class FirstFrameProbe : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "FirstFrameProbe";
  static void Describe(engine::TypeBuilder<FirstFrameProbe>&) {}
  bool ran = false;

 protected:
  // Runs only once the engine gives the object its first frame, so `ran` stays false on a quad
  // that was never switched on.
  void OnFirstFrame() override { ran = true; }
};

/// A fresh profile and engine with the start object and five switched-off quads, built with "player" at PLAYER.
class SpawnScene {
 public:
  explicit SpawnScene(int player) {
    const auto failed = engine::InstallDesktopServices(engine, {folder.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    // The player number has to be stored before StartScene, because the quad is chosen while the
    // scene starts.
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, player);
    engine.GetScenes().Register("Spawn", [this](engine::Engine& e) {
      auto& start = e.CreateObject("SpawnTruck");
      start.GetTransform().SetPosition(kStart);
      start.GetTransform().SetRotation(kHeading);
      auto& spawn = start.AddComponent<game::SpawnTruck>();
      for (int i = 0; i < 5; ++i) {
        auto& quad = e.CreateObject("Quad" + std::to_string(i));
        // The quads wait at x = 0, 5, 10, 15 and 20 with z = -20, all away from the start pose, so
        // a quad moved by mistake is noticed.
        quad.GetTransform().SetPosition({5.0f * static_cast<float>(i), 0.0f, -20.0f});
        probes.push_back(&quad.AddComponent<FirstFrameProbe>());
        // All five begin switched off, which leaves SpawnTruck as the only one to turn any on.
        quad.SetActive(false);
        quads.push_back(&quad);
        // The order matters: a quad's index in this list is the player number that selects it.
        spawn.Truck.push_back(&quad);
      }
    });
    EXPECT_TRUE(engine.StartScene("Spawn"));
  }

  const glm::vec3 kStart{12.0f, 3.0f, -7.0f};
  const glm::quat kHeading = glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0));

  // Members are destroyed in reverse order, so declaring the folder before the engine keeps it on
  // disk until the engine that stores its files there is gone.
  test_support::ScratchFolder folder;
  engine::Engine engine;
  std::vector<engine::GameObject*> quads;
  std::vector<FirstFrameProbe*> probes;
};

TEST(SpawnTruck, OnlyTheChosenQuadIsOnAtTheStartPoseFromItsFirstFrame) {
  for (int player = 0; player < 5; ++player) {
    SCOPED_TRACE(player);
    SpawnScene scene(player);
    const auto& quads = scene.quads;
    const glm::vec3 kStart = scene.kStart;
    const glm::quat kHeading = scene.kHeading;
    // These checks run before any Tick, so the choice and the pose must be complete when
    // StartScene returns.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& q = *quads[static_cast<std::size_t>(i)];
      if (i != player) {
        EXPECT_FALSE(q.ActiveSelf()) << "quad " << i;
        EXPECT_EQ(q.GetTransform().Position(), glm::vec3(5.0f * static_cast<float>(i), 0.0f, -20.0f));
        continue;
      }
      EXPECT_TRUE(q.ActiveSelf());
      EXPECT_EQ(q.GetTransform().Position(), kStart);
      // Compares rotations through their difference, which is near zero when they match. Comparing
      // components could fail on equal headings, since a quaternion and its negative are the same
      // rotation.
      EXPECT_LT(glm::length(glm::vec3(glm::eulerAngles(q.GetTransform().Rotation() * glm::inverse(kHeading)))), 1e-4f);
    }
    // One tick delivers the first frame, and only the chosen quad's probe may have seen it.
    scene.engine.Tick(1.0 / 60.0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene.probes[static_cast<std::size_t>(i)]->ran, i == player) << "quad " << i;
  }
}

}  // namespace
