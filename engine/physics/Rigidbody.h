// A rigid body: mass, velocity and centre of mass of an object and the colliders beneath it.
#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

struct BodyBackend;

struct RigidbodySettings {
  float mass = 1.0f;             ///< kg, above 0 (ignored while kinematic)
  bool isKinematic = false;      ///< moved by its transform only: pushes others, is never pushed
  bool useGravity = true;        ///< false: the world's gravity does not pull it
  bool neverSleep = false;       ///< keeps simulating when slow (the player's vehicle)
  float linearDamping = 0.0f;    ///< fraction of linear velocity lost per second, 0 to 1
  float angularDamping = 0.05f;  ///< fraction of angular velocity lost per second, 0 to 1
  /// metres, object space; unset: the volume-weighted centre of its colliders
  std::optional<glm::vec3> centerOfMass = std::nullopt;
};

/// A body is in the world while its object is active in the hierarchy; it joins at its
/// object's pose, and switched off it comes to rest. After every physics step the object (and so its children) moves to
/// the body's pose; moving or turning the object, or a parent, between steps carries the body along and keeps its
/// velocity. Velocities are of the centre of mass, in world space.
class Rigidbody : public Component {
 public:
  explicit Rigidbody(RigidbodySettings settings = {});
  ~Rigidbody() override;

  const RigidbodySettings& Settings() const { return settings_; }
  /// Valid at any time; taken before the next step or query.
  void SetSettings(const RigidbodySettings& settings);
  float Mass() const { return settings_.mass; }
  void SetCenterOfMass(glm::vec3 local);
  /// Metres, object space: the setting or the centre computed from the colliders.
  glm::vec3 CenterOfMass() const;
  glm::vec3 WorldCenterOfMass() const;

  glm::vec3 Velocity() const;  ///< m/s
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 AngularVelocity() const;  ///< rad/s about the world axes
  void SetAngularVelocity(glm::vec3 angularVelocity);
  /// m/s of the body's material at WORLDPOINT (metres).
  glm::vec3 PointVelocity(glm::vec3 worldPoint) const;

  /// Forces and torques act during the next physics step only; call them from OnPhysicsStep.
  void AddForce(glm::vec3 force);                                  ///< N at the centre of mass
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint);  ///< N at a world point (metres)
  void AddTorque(glm::vec3 torque);                                ///< N·m about the world axes

  /// Asleep: at rest long enough to drop out of the step until something touches or pushes it.
  bool IsSleeping() const;
  /// In the world as of its last step or query.
  bool InWorld() const;
  /// The physics backend's state of this body.
  BodyBackend& Backend() const { return *backend_; }

 protected:
  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformChanged() override;
  void OnDetached() override;

 private:
  RigidbodySettings settings_;
  std::unique_ptr<BodyBackend> backend_;
};

}  // namespace engine
