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

  /// A static box 2 m on each side centred at CENTRE.
  engine::GameObject& Crate(const char* name, glm::vec3 centre, engine::ColliderSettings settings = {}) {
    auto& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(centre);
    o.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(2.0f)}, settings);
    return o;
  }

  /// A weightless vehicle at the origin: a body on its root with a child collider 3 m along z,
  /// and a separate body on a child 5 m along z, as a quad carries its cargo.
  struct Vehicle {
    engine::GameObject& root;
    engine::GameObject& chassis;
    engine::GameObject& cargo;
  };
  Vehicle VehicleWithCargo() {
    auto& root = engine.CreateObject("Vehicle");
    root.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false});
    auto& chassis = engine.CreateObject("Chassis", &root);
    chassis.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    chassis.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(1.0f)});
    auto& cargo = engine.CreateObject("Cargo", &root);
    cargo.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    cargo.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false});
    cargo.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(1.0f)});
    return {root, chassis, cargo};
  }

  static glm::vec3 PositionOf(const engine::GameObject& o) { return o.GetTransform().Position(); }

  engine::Engine engine;
};

}  // namespace physics_test
