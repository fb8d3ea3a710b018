// The physics components' side that talks to Bullet: joining, leaving and reading bodies.
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

// --- Collider ---

Collider::Collider(ColliderShape shape, ColliderSettings settings)
    : shape_(std::move(shape)), settings_(settings), backend_(std::make_unique<ColliderBackend>()) {}

// The world keeps raw pointers to this collider in its queue, its trigger list and its touching
// pairs, so they are erased before the memory goes. After OnDetached the world pointer is null and
// nothing is left to do here.
Collider::~Collider() {
  if (backend_->world) backend_->world->DetachCollider(*this);
}

void Collider::OnAttached() {
  // Of() creates the physics service on first use, so the first collider, body or wheel to attach
  // brings the world into being.
  backend_->world = &PhysicsWorld::Of(GetEngine()).Backend();
  backend_->world->QueueCollider(*this);
}

// Switching on just queues the collider, as its shape and place are worked out at the next
// refresh. Switching off takes it out at once, so that no ray or event finds it in between; the
// refresh then sees it inactive and leaves it out.
void Collider::OnHierarchyActiveChanged(bool active) {
  if (!backend_->world) return;
  if (active)
    backend_->world->QueueCollider(*this);
  else
    backend_->world->LeaveCollider(*this);
}

// During write-back the objects move to where Bullet has already put their bodies. Without the
// WritingBack test those moves would queue the colliders again.
void Collider::OnTransformChanged() {
  if (backend_->world && !backend_->world->WritingBack()) backend_->world->QueueCollider(*this);
}

void Collider::OnDetached() {
  if (backend_->world) backend_->world->DetachCollider(*this);
}

void Collider::SetShape(ColliderShape shape) {
  // Bullet's mesh and heightfield read the old data in place, so the collider leaves first.
  if (backend_->world) backend_->world->LeaveCollider(*this);
  shape_ = std::move(shape);
  // The stale mark makes EnsureShape build again even at an unchanged scale, and clearing invalid
  // gives a collider whose former shape was refused another try. LeaveCollider has already queued
  // it.
  backend_->shapeStale = true;
  backend_->invalid = false;
}

void Collider::SetSettings(const ColliderSettings& settings) {
  // Compared before settings_ is overwritten. A trigger has a Bullet object of its own while a
  // solid collider may be part of a body's compound, and the centre decides the pose in either, so
  // both changes need ResolveCollider to run again.
  bool reshaped = settings.isTrigger != settings_.isTrigger || settings.center != settings_.center;
  settings_ = settings;
  if (!backend_->world) return;
  // Layer and grip are read where they are used; a new role or place takes the collider out and back in.
  if (reshaped)
    backend_->world->LeaveCollider(*this);
  else
    backend_->world->UpdateMaterial(*this);
}

// A solid collider's body is kept in body and a trigger's in rider, because a trigger is not part
// of the compound. Both are null for a collider with no Rigidbody above it.
Rigidbody* Collider::AttachedRigidbody() const {
  if (!backend_->inWorld) return nullptr;
  return backend_->body ? backend_->body : backend_->rider;
}

bool Collider::InWorld() const { return backend_->inWorld; }

// --- Rigidbody ---

Rigidbody::Rigidbody(RigidbodySettings settings) : settings_(settings), backend_(std::make_unique<BodyBackend>()) {
  // An empty compound serves until RebuildBody makes the real one. The btRigidBody thus exists
  // from construction, and velocities can be read and set before the body joins a world.
  backend_->compound = std::make_unique<btCompoundShape>(false, 0);
  btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, backend_->compound.get());
  backend_->body = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
  if (backend_->world) backend_->world->DetachBody(*this);
}

void Rigidbody::OnAttached() {
  backend_->world = &PhysicsWorld::Of(GetEngine()).Backend();
  backend_->world->QueueBodyTree(*this);
}

void Rigidbody::OnHierarchyActiveChanged(bool active) {
  // Switched off, a body comes to rest: switched on again it starts still, from its object's pose.
  if (!active) {
    backend_->body->setLinearVelocity(btVector3(0, 0, 0));
    backend_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (backend_->world) backend_->world->QueueBodyTree(*this);
}

// The move is just noted here. Refresh places the body once before the next step, however often
// the object was moved, and a rebuild cancels the note because it places the body itself.
void Rigidbody::OnTransformChanged() {
  if (backend_->world && !backend_->world->WritingBack()) backend_->world->MoveBody(*this);
}

void Rigidbody::OnDetached() {
  if (backend_->world) backend_->world->DetachBody(*this);
}

// The values reach Bullet in RebuildBody at the next refresh. Without a world they are simply
// stored, and OnAttached queues the body later.
void Rigidbody::SetSettings(const RigidbodySettings& settings) {
  settings_ = settings;
  if (backend_->world) backend_->world->QueueBody(*this);
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
  // A vehicle sets its centre every frame from a marker carried along by the body: the round
  // trip through the body's pose drifts by rounding, and only a real change rebuilds the body.
  constexpr float kSameCentre = 1e-4f;  // metres along any axis
  // The new centre is compared with the stored one and not with the last argument, so small drifts
  // cannot add up unnoticed: with 0.5 stored, 0.50005 is ignored and 0.5002 is taken. With no
  // centre stored, any value is taken.
  if (settings_.centerOfMass &&
      glm::all(glm::lessThanEqual(glm::abs(*settings_.centerOfMass - local), glm::vec3(kSameCentre))))
    return;
  RigidbodySettings s = settings_;
  s.centerOfMass = local;
  SetSettings(s);
}

// In the object's unscaled units: the centre set by hand, or else the volume-weighted mean from
// the last RebuildBody. WorldCenterOfMass applies the scale through TransformPoint.
glm::vec3 Rigidbody::CenterOfMass() const { return settings_.centerOfMass ? *settings_.centerOfMass : backend_->com; }

glm::vec3 Rigidbody::WorldCenterOfMass() const { return GetTransform().TransformPoint(CenterOfMass()); }

glm::vec3 Rigidbody::Velocity() const { return ToGlm(backend_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  backend_->body->setLinearVelocity(ToBt(velocity));
  // Setting a velocity does not wake a sleeping body in Bullet; without activate it would stay
  // where it is.
  backend_->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(backend_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
  backend_->body->setAngularVelocity(ToBt(angularVelocity));
  backend_->body->activate(true);
}

glm::vec3 Rigidbody::PointVelocity(glm::vec3 worldPoint) const {
  const btRigidBody& rb = *backend_->body;
  // Bullet wants the point as an arm from the centre of mass in world axes, and returns v + ω ×
  // arm.
  return ToGlm(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(glm::vec3 force) {
  // Forces add up on the body until the simulation step uses and clears them.
  backend_->body->applyCentralForce(ToBt(force));
  backend_->body->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint) {
  btRigidBody& rb = *backend_->body;
  // The arm from the centre of mass turns part of the push into torque: 10 N along +y applied 2 m
  // along +x gives 20 N·m about +z.
  rb.applyForce(ToBt(force), ToBt(worldPoint) - rb.getCenterOfMassPosition());
  rb.activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque) {
  backend_->body->applyTorque(ToBt(torque));
  backend_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return backend_->body->getActivationState() == ISLAND_SLEEPING; }

bool Rigidbody::InWorld() const { return backend_->inWorld; }

// --- WheelCollider ---

WheelCollider::~WheelCollider() {
  if (world_) world_->DetachWheel(*this);
}

void WheelCollider::OnAttached() {
  world_ = &PhysicsWorld::Of(GetEngine()).Backend();
  world_->QueueWheel(*this);
}

// Switching off is queued too, unlike for a collider: a wheel has no Bullet object that a ray
// could hit, so it can wait for ResolveWheel to drop it.
void WheelCollider::OnHierarchyActiveChanged(bool) {
  if (world_) world_->QueueWheel(*this);
}

void WheelCollider::OnTransformChanged() {
  if (world_ && !world_->WritingBack()) world_->QueueWheel(*this);
}

void WheelCollider::OnDetached() {
  // DetachWheel also clears world_, so the destructor does not detach a second time.
  if (world_) world_->DetachWheel(*this);
}

}  // namespace engine
