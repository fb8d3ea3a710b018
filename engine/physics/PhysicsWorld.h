// The physics world of an engine: bodies, colliders, wheels, the fixed step and ray casts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"

namespace engine {

class BulletWorld;
class Engine;
class GameObject;

/// What a query passes through: the colliders of each object and of every object beneath it (a
/// vehicle's root leaves out its whole self, the cargo it carries as a child among it).
using IgnoredObjects = std::span<const GameObject* const>;

/// What the world steps, for tests and tools.
struct PhysicsCounts {
  int bodies = 0;     ///< rigid bodies in the world, dynamic and kinematic
  int colliders = 0;  ///< solid colliders in the world, static and on bodies
  int triggers = 0;   ///< trigger volumes in the world
  int wheels = 0;     ///< wheels driving a body
};

/// One per engine, made on first use by a physics component (or by Of), so an engine with no
/// physics never builds one. It hooks itself into the frame's step 3: after every behaviour's
/// physics step the world moves the wheels, steps once by the fixed step (0.02 s), writes the
/// bodies' poses to their objects and then raises the trigger enter and leave events. Gravity
/// is -9.81 m/s² along y (y is up). Objects switched off are not in the world and cost nothing.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// ENGINE's world, made and hooked into the frame on first use.
  static PhysicsWorld& Of(Engine& engine);
  /// ENGINE's world, or null when nothing has needed one yet.
  static PhysicsWorld* Find(const Engine& engine);

  glm::vec3 Gravity() const;  ///< m/s²
  void SetGravity(glm::vec3 gravity);

  /// Step 3 of the frame, from the engine's physics hook: one step of DT seconds.
  void Step(float dt);
  /// Physics steps run so far.
  std::uint64_t StepCount() const;

  /// The first solid collider (and trigger volume, when HITTRIGGERS) on a layer in LAYERMASK
  /// that the ray from ORIGIN along DIRECTION (need not be unit) meets within MAXDISTANCE metres,
  /// passing through the colliders of IGNORE: a ray cast from a vehicle need not meet itself.
  /// Valid between frames and inside any step; it sees every move made so far.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false,
                                    IgnoredObjects ignore = {});
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                    bool hitTriggers = false) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
  }

  /// The first solid collider on a layer in LAYERMASK that a ball of RADIUS metres, swept from
  /// ORIGIN along DIRECTION (need not be unit), touches within MAXDISTANCE metres; trigger
  /// volumes are never hit, nor the colliders of IGNORE and of every object beneath it (a
  /// vehicle's root leaves out its whole self). The hit's distance is how far the ball's centre
  /// travels before it touches, so a ball put there is clear of everything cast against. A ball
  /// that starts overlapping a collider hits it at 0 when it moves further in. Valid as Raycast is.
  std::optional<RaycastHit> SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance,
                                       const GameObject* ignore = nullptr, std::uint32_t layerMask = kAllLayers);

  /// What the world holds after taking every change made so far.
  PhysicsCounts Counts();

  /// The backend, for the engine's physics components.
  BulletWorld& Backend() { return *impl_; }

 private:
  std::unique_ptr<BulletWorld> impl_;
};

}  // namespace engine
