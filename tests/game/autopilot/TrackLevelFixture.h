// A level laid over the test track for the autopilot and level-command tests: checkpoints, a
// finish, play-area bounds and obstacles made by the test, with the real services, physics and quads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/profile/ProfileStore.h"
#include "game/scenes/TestTrack.h"
#include "support/ScratchFolder.h"

namespace autopilot_test {

/// Stands in for the level's Player: a checkpoint switches itself off when the quad drives in.
class Collector : public engine::Behaviour {
 public:
  explicit Collector(std::vector<std::string>& collected) : collected_(collected) {}

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.Owner().Root().Tag() != "Player" || !Owner().ActiveSelf()) return;
    collected_.push_back(Owner().Name());
    Owner().SetActive(false);
  }

 private:
  std::vector<std::string>& collected_;
};

/// Counts the quad's colliders entering a volume: round an obstacle, a touch of it; on the
/// cargo volume, the cargo leaving it.
class Watch : public engine::Behaviour {
 public:
  int entered = 0;
  int left = 0;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.Owner().Root().Tag() == "Player") ++entered;
  }
  void OnTriggerLeave(engine::Collider& other) override {
    if (other.Owner().Name() == "Cargo") ++left;
  }
};

/// The test track with quad PLAYER switched on, and the level the test builds on it.
class Level {
 public:
  explicit Level(int player = 0) : player_(player) {
    const auto failed = engine::InstallDesktopServices(engine, {folder_.path(), {}});
    EXPECT_FALSE(failed) << *failed;
    engine.GetScenes().Register("TestTrack", game::BuildTestTrack);
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::player, player);
    EXPECT_TRUE(engine.StartScene("TestTrack"));
    cargoWatch = &Quad().FindChild("CargoVolume")->AddComponent<Watch>();
  }

  engine::GameObject& Quad() const { return *engine.FindByPath("Quad" + std::to_string(player_)); }
  engine::GameObject& Cargo() const { return *Quad().FindChild("Cargo"); }
  float Speed() const { return glm::length(Quad().GetComponent<engine::Rigidbody>()->Velocity()); }

  /// A gate across the way, 6 m wide, 4 m tall and 2 m deep, standing at XZ on ground FLOOR metres up.
  engine::GameObject& Checkpoint(const std::string& name, glm::vec2 xz, float floor = 0.0f) {
    auto& o = Volume(name, "cube", xz, {6.0f, 4.0f, 2.0f}, floor);
    o.AddComponent<Collector>(collected);
    return o;
  }
  engine::GameObject& Finish(glm::vec2 xz, glm::vec3 size = {8.0f, 4.0f, 8.0f}) {
    return Volume("Finish", "win", xz, size);
  }
  engine::GameObject& Bounds(glm::vec2 xz) { return Volume("Bounds", "WorldBounds", xz, {20.0f, 10.0f, 20.0f}); }

  /// A solid obstacle at XZ with its shape's centre CENTREY metres up (below 0: sunk into the
  /// ground), ringed by a volume 0.15 m wider than its part above the ground that counts touches.
  Watch& Obstacle(const std::string& name, glm::vec2 xz, engine::ColliderShape shape, float centreY) {
    auto& o = engine.CreateObject(name);
    o.GetTransform().SetPosition({xz.x, 0.0f, xz.y});
    engine::ColliderSettings solid;
    solid.center = {0.0f, centreY, 0.0f};
    o.AddComponent<engine::Collider>(shape, solid);
    glm::vec3 ring{0.0f};
    if (auto* box = std::get_if<engine::BoxShape>(&shape)) ring = box->size;
    if (auto* capsule = std::get_if<engine::CapsuleShape>(&shape))
      ring = {2.0f * capsule->radius, capsule->height, 2.0f * capsule->radius};
    if (auto* sphere = std::get_if<engine::SphereShape>(&shape)) {
      const float atGround = 2.0f * std::sqrt(sphere->radius * sphere->radius - centreY * centreY);
      ring = {atGround, 2.0f * sphere->radius, atGround};
    }
    auto& touch = engine.CreateObject(name + "Touch", &o);
    engine::ColliderSettings trigger;
    trigger.isTrigger = true;
    trigger.center = solid.center;
    touch.AddComponent<engine::Collider>(engine::BoxShape{ring + glm::vec3(0.3f)}, trigger);
    return touch.AddComponent<Watch>();
  }

  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine.Tick(1.0 / 60.0);
  }
  /// Runs frames until DONE holds or LIMIT seconds have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double limit, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
      engine.Tick(1.0 / 60.0);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
  std::size_t Remaining() const { return engine.FindObjectsWithTag("cube").size(); }

  std::vector<std::string> collected;  ///< checkpoint names in the order the quad reached them
  Watch* cargoWatch = nullptr;

 private:
  engine::GameObject& Volume(const std::string& name, const char* tag, glm::vec2 xz, glm::vec3 size,
                             float floor = 0.0f) {
    auto& o = engine.CreateObject(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition({xz.x, floor, xz.y});
    engine::ColliderSettings trigger;
    trigger.isTrigger = true;
    trigger.center = {0.0f, size.y / 2.0f, 0.0f};
    o.AddComponent<engine::Collider>(engine::BoxShape{size}, trigger);
    return o;
  }

  int player_;
  test_support::ScratchFolder folder_;

 public:
  engine::Engine engine;
};

}  // namespace autopilot_test
