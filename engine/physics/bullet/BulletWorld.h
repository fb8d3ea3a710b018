// The Bullet side of the physics world: who is in it, the step, trigger events and rays.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

class BulletWorld;
class Engine;
class GameObject;

/// Filter groups: static ground meets only what moves, and two trigger volumes never meet.
enum CollisionGroup : int {
  kGroupStatic = 1 << 0,
  kGroupDynamic = 1 << 1,
  kGroupKinematic = 1 << 2,
  kGroupStaticTrigger = 1 << 3,
  kGroupBodyTrigger = 1 << 4,
};

/// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

struct ColliderBackend {
  BulletWorld* world = nullptr;  // set while attached
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;  // a mesh shape's view of the collider's data
  std::unique_ptr<btCollisionObject> object;         // standalone: a static solid or a trigger volume
  glm::vec3 originOffset{0.0f};                      // object units, collider centre to Bullet's shape origin
  glm::vec3 builtScale{1.0f};                        // the object's lossy scale the shape was built at
  float volume = 0.0f;                               // m³
  bool concave = false;                              // mesh or heightfield
  Rigidbody* body = nullptr;                         // solid: part of this body's compound shape
  Rigidbody* rider = nullptr;                        // trigger: the body it rides with, whose own colliders it ignores
  RelativePose memberPose;  // solid on a body: its pose in the body object's space, as last built
  int group = 0;            // standalone: its filter group while in the world
  bool inWorld = false;     // counted in the world: standalone added, or a member of a body
  bool queued = false;      // waits in the world's queue to be resolved
  bool shapeStale = true;   // the shape or its scale changed since it was built
  bool invalid = false;     // the shape cannot be built; out until the next SetShape
};

struct BodyBackend {
  BulletWorld* world = nullptr;  // set while attached
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> members;  // its solid colliders, in creation order
  std::vector<Collider*> parts;    // the compound's children by index: members a dynamic body can carry
  glm::vec3 com{0.0f};             // metres, object space: the Bullet body's origin
  int depth = 0;                   // parents above the object: write-back goes parents first
  bool inWorld = false;
  bool queued = false;  // waits to be rebuilt
  bool moved = false;   // its object moved between steps; the body follows
};

class BulletWorld {
 public:
  explicit BulletWorld(Engine& engine);
  ~BulletWorld();

  btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
  /// True while the step writes body poses to objects: the notifications that causes are ours.
  bool WritingBack() const { return writingBack_; }

  // What components report. "Queue" defers the work to Refresh; "Leave" and "Detach" act at once.
  void QueueCollider(Collider& collider);
  /// Switched off: out of the world now; its touching pairs are forgotten without events.
  void LeaveCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  /// The body's shape or settings changed.
  void QueueBody(Rigidbody& body);
  /// The body joined or may have gained or lost colliders and wheels beneath it.
  void QueueBodyTree(Rigidbody& body);
  /// Its object moved between steps: the body follows, keeping its velocity.
  void MoveBody(Rigidbody& body);
  /// A collider's material (friction, restitution) changed.
  void UpdateMaterial(Collider& collider);
  void DetachBody(Rigidbody& body);
  void QueueWheel(WheelCollider& wheel);
  void DetachWheel(WheelCollider& wheel);

  /// Takes every queued change: shapes, memberships, compounds, poses.
  void Refresh();
  void Step(float dt);
  std::uint64_t StepCount() const { return steps_; }
  PhysicsCounts Counts();

  struct Hit {
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
  };
  /// The nearest hit within MAXDISTANCE along DIRECTION (unit), ignoring the Bullet object
  /// IGNOREBODY and the colliders of IGNORE.
  std::optional<Hit> CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                             bool hitTriggers, const btCollisionObject* ignoreBody, IgnoredObjects ignore = {});
  /// The nearest touch of a ball of RADIUS swept MAXDISTANCE along DIRECTION (unit), leaving out
  /// triggers and the colliders of IGNORE.
  std::optional<Hit> CastSphere(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance,
                                std::uint32_t layerMask, IgnoredObjects ignore);
  /// The collider a contact or hit on OBJECT means; INDEX is the compound child (or triangle).
  Collider* ColliderOf(const btCollisionObject* object, int index) const;

 private:
  struct TriggerPair {
    Collider* trigger;
    Collider* solid;
  };

  void ResolveCollider(Collider& collider);
  void RebuildBody(Rigidbody& body);
  /// The body's members its compound can hold; the rest are logged and left out.
  std::vector<Collider*> CarriedParts(const Rigidbody& body);
  /// The body's mass (kg; 0 does not move), inertia (kg·m²) and settings into Bullet.
  void ApplySettings(Rigidbody& body, float mass, const btVector3& inertia);
  /// The rebuilt body into the world at its object's pose, with what rides on it.
  void JoinWorld(Rigidbody& body);
  void ResolveWheel(WheelCollider& wheel);
  bool EnsureShape(Collider& collider);
  void AddStandalone(Collider& collider, int group);
  void RemoveStandalone(Collider& collider);
  void PlaceStandalone(Collider& collider);
  void RemoveMember(Collider& collider);
  void RemoveBodyFromWorld(Rigidbody& body);
  /// Puts the Bullet body at its object's pose; FRESH also forgets the last pose a kinematic
  /// body's velocity is measured from.
  void PlaceBody(Rigidbody& body, bool fresh);
  /// Out of the world now, as a standalone object or a body's member; its pairs forgotten without events.
  void TakeOut(Collider& collider);
  void ForgetPairs(const Collider& collider);
  void DriveKinematicBodies();
  void StepWheels(float dt);
  void WriteBack();
  void RaiseTriggerEvents();

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  // Everything the step walks is kept in creation order, never by address: two runs of one
  // binary must walk alike for their bodies to match bit for bit.
  std::vector<Collider*> colliderQueue_;
  std::vector<Rigidbody*> bodyQueue_;
  std::vector<WheelCollider*> wheelQueue_;
  std::vector<Rigidbody*> movedQueue_;
  std::vector<Rigidbody*> bodies_;      // in the world; dynamic ones written back parents first
  std::vector<Collider*> triggers_;     // in the world
  std::vector<WheelCollider*> wheels_;  // in the world, grouped by body
  std::vector<TriggerPair> touching_;   // after the last step, by creation order
  int solidCount_ = 0;
  bool listsStale_ = false;
  bool writingBack_ = false;
  std::uint64_t steps_ = 0;
};

}  // namespace engine
