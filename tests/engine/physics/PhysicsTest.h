// A physics test fixture: a real engine and Bullet world, one physics step per frame, and
// builders for floors and bodies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

class PhysicsTest : public ::testing::Test {
 protected:
  /// Seconds per frame: one physics step each.
  static constexpr double kStep = engine::Time::kFixedStep;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  void Seconds(double seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }

  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(engine); }

  /// A static slab 200 m square whose top is at TOP (metres).
  engine::GameObject& Floor(float top = 0.0f, engine::ColliderSettings settings = {}) {
    auto& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
    floor.AddComponent<engine::Collider>(engine::BoxShape{{200.0f, 1.0f, 200.0f}}, settings);
    return floor;
  }

  /// A dynamic body of MASS kg with one collider, at POSITION.
  engine::GameObject& Body(const std::string& name, engine::ColliderShape shape, glm::vec3 position,
                           engine::RigidbodySettings body = {}, engine::ColliderSettings collider = {}) {
    auto& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::Rigidbody>(body);
    o.AddComponent<engine::Collider>(std::move(shape), collider);
    return o;
  }

  static glm::vec3 PositionOf(const engine::GameObject& o) { return o.GetTransform().Position(); }

  engine::Engine engine;
};

}  // namespace physics_test
