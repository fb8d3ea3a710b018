// A four-wheel test rig: a 250 kg box chassis on four 0.3 m wheels, driven like a quad bike.
#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {

/// Turns throttle, brake and steer (each -1 to 1) into the wheels' torques and angle, every
/// physics step, as the game's vehicle behaviour does.
class RigDriver : public engine::Behaviour {
 public:
  float throttle = 0.0f;                           ///< -1 (reverse) to 1
  float brake = 0.0f;                              ///< 0 to 1
  float steer = 0.0f;                              ///< -1 (left) to 1 (right)
  float maxMotorTorque = 120.0f;                   ///< N·m per wheel, all four driven
  float maxBrakeTorque = 400.0f;                   ///< N·m per wheel
  float maxSteerAngle = 25.0f;                     ///< degrees, front wheels
  bool frontDriven = true;                         ///< false: only the rear wheels are driven
  std::array<engine::WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

 protected:
  void OnPhysicsStep() override {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->motorTorque = i >= 2 || frontDriven ? throttle * maxMotorTorque : 0.0f;
      wheels[i]->brakeTorque = brake * maxBrakeTorque;
      wheels[i]->steerAngle = i < 2 ? steer * maxSteerAngle : 0.0f;
    }
  }
};

struct Rig {
  engine::GameObject* chassis = nullptr;
  engine::Rigidbody* body = nullptr;
  RigDriver* driver = nullptr;
  std::array<engine::WheelCollider*, 4> wheels{};

  float Speed() const { return glm::length(body->Velocity()); }
  /// m/s along the chassis' heading.
  float ForwardSpeed() const { return glm::dot(body->Velocity(), chassis->GetTransform().Forward()); }
  bool Upright() const { return chassis->GetTransform().Up().y > 0.9f; }
  int Grounded() const {
    int n = 0;
    for (auto* w : wheels) n += w->IsGrounded() ? 1 : 0;
    return n;
  }
};

inline engine::WheelSettings RigWheel() {
  engine::WheelSettings w;
  w.radius = 0.3f;
  w.mass = 15.0f;
  w.suspensionDistance = 0.3f;
  w.suspension = {20000.0f, 1500.0f, 0.5f};
  return w;
}

/// The rig at POSITION (its chassis centre) facing HEADING degrees about y.
inline Rig BuildRig(engine::Engine& engine, glm::vec3 position, float heading = 0.0f,
                    engine::WheelSettings wheel = RigWheel()) {
  Rig rig;
  auto& chassis = engine.CreateObject("Quad");
  chassis.SetTag("Player");
  chassis.GetTransform().SetPosition(position);
  chassis.GetTransform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
  engine::RigidbodySettings body;
  body.mass = 250.0f;
  body.neverSleep = true;
  body.centerOfMass = glm::vec3(0.0f, -0.15f, 0.0f);
  rig.body = &chassis.AddComponent<engine::Rigidbody>(body);
  chassis.AddComponent<engine::Collider>(engine::BoxShape{{1.2f, 0.4f, 2.0f}});
  const glm::vec3 mounts[] = {
      {-0.55f, -0.1f, 0.7f}, {0.55f, -0.1f, 0.7f}, {-0.55f, -0.1f, -0.7f}, {0.55f, -0.1f, -0.7f}};
  const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
  for (int i = 0; i < 4; ++i) {
    auto& w = engine.CreateObject(names[i], &chassis);
    w.GetTransform().SetLocalPosition(mounts[i]);
    rig.wheels[static_cast<std::size_t>(i)] = &w.AddComponent<engine::WheelCollider>(wheel);
  }
  rig.driver = &chassis.AddComponent<RigDriver>();
  rig.driver->wheels = rig.wheels;
  rig.chassis = &chassis;
  return rig;
}

}  // namespace physics_test
