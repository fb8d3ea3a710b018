// The physics world on Bullet: membership, the fixed step, write-back, trigger events and rays.
#include "engine/physics/bullet/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "engine/core/Engine.h"
#include "engine/physics/bullet/BulletShapes.h"
#include "engine/physics/bullet/WheelSolver.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;  ///< m/s² along y
/// A body with no collider still needs an inertia: a ball of this radius, metres.
constexpr float kBareBodyRadius = 0.5f;
/// Contact manifolds and collision algorithms Bullet keeps pooled: a scene's bodies touch a few
/// dozen things at once, and past the pool Bullet takes from the heap; its default of 4,096 of
/// each holds about 4 MB resident in every world.
constexpr int kCollisionPoolSize = 256;
/// Member poses closer than this (object units, or quaternion components) count as unchanged.
constexpr float kPoseTolerance = 1e-6f;

// Creation order is the same from run to run. Sorting by address would let the allocator decide
// the order in which bodies enter Bullet and events are sent.
template <class T>
bool ByCreation(const T* a, const T* b) {
  return a->CreationIndex() < b->CreationIndex();
}

/// Puts ITEM on QUEUE once: WAITING says it is there already.
template <class T>
void Enqueue(std::vector<T*>& queue, bool& waiting, T& item) {
  if (waiting) return;
  waiting = true;
  queue.push_back(&item);
}

int MaskOf(int group) {
  switch (group) {
    case kGroupStatic: return kGroupDynamic | kGroupBodyTrigger;
    case kGroupDynamic: return kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupKinematic: return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupStaticTrigger: return kGroupDynamic | kGroupKinematic;
    case kGroupBodyTrigger: return kGroupStatic | kGroupDynamic | kGroupKinematic;
    default: return 0;
  }
}

// The user index is tested first because it tells what the user pointer is: for a body it is a
// Rigidbody, and the cast to Collider would be wrong.
bool IsTriggerObject(const btCollisionObject* o) {
  return o->getUserIndex() == kKindCollider && static_cast<const Collider*>(o->getUserPointer())->IsTrigger();
}

/// The Rigidbody on OBJECT or its nearest parent, or null.
Rigidbody* FindBody(GameObject& object) {
  for (GameObject* o = &object; o; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody>()) return body;
  return nullptr;
}

// A root has depth 0. Refresh sorts bodies by depth so that parents come before their children.
int DepthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

// A tolerance is needed because PoseInAncestor multiplies up a chain: exact comparison would
// rebuild the body whenever rounding shifted a component.
bool SamePose(const RelativePose& a, const RelativePose& b) {
  glm::vec3 dp = glm::abs(a.position - b.position);
  glm::vec4 dq = glm::abs(glm::vec4(a.rotation.x - b.rotation.x, a.rotation.y - b.rotation.y,
                                    a.rotation.z - b.rotation.z, a.rotation.w - b.rotation.w));
  return std::max({dp.x, dp.y, dp.z, dq.x, dq.y, dq.z, dq.w}) <= kPoseTolerance;
}

// Visits live components, parents before children. FN runs while the component and child lists are
// being walked, so it must not add to or remove from them; the callers here just queue.
template <class Fn>
void ForEachInSubtree(GameObject& root, const Fn& fn) {
  for (const auto& c : root.Components())
    if (c->IsLive()) fn(*c);
  for (GameObject* child : root.Children()) ForEachInSubtree(*child, fn);
}

/// m³ of PARTS together.
float TotalVolume(const std::vector<Collider*>& parts) {
  float total = 0.0f;
  for (Collider* m : parts) total += m->Backend().volume;
  return total;
}

/// Metres, object space: the setting, else the volume-weighted centre of PARTS.
glm::vec3 CentreOfMass(const RigidbodySettings& s, const std::vector<Collider*>& parts) {
  if (s.centerOfMass) return *s.centerOfMass;
  const float totalVolume = TotalVolume(parts);
  glm::vec3 weighted(0.0f);
  for (Collider* m : parts) weighted += m->Backend().volume * m->Backend().memberPose.position;
  return totalVolume > 0 ? weighted / totalVolume : glm::vec3(0.0f);
}

/// Adds PARTS to COMPOUND about the centre of mass COM (object space, taken at the object's
/// SCALE) and gives the body's diagonal inertia (kg·m²) for MASS (kg; 0 does not move).
btVector3 FillCompound(btCompoundShape& compound, const std::vector<Collider*>& parts, glm::vec3 scale, glm::vec3 com,
                       float mass) {
  const float totalVolume = TotalVolume(parts);
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (Collider* m : parts) {
    const ColliderBackend& mb = m->Backend();
    btTransform local(ToBt(mb.memberPose.rotation), ToBt(scale * (mb.memberPose.position - com)));
    compound.addChildShape(local, mb.shape.get());
    if (mass <= 0) continue;
    // Each part's share of the mass by volume; its inertia turned into the body's axes and
    // moved to the centre of mass. Products of inertia are dropped: Bullet keeps a diagonal.
    float share = totalVolume > 0 ? mass * mb.volume / totalVolume : mass / static_cast<float>(parts.size());
    btVector3 principal;
    mb.shape->calculateLocalInertia(share, principal);
    const btMatrix3x3& r = local.getBasis();
    btMatrix3x3 diag(principal.x(), 0, 0, 0, principal.y(), 0, 0, 0, principal.z());
    btVector3 d = local.getOrigin();
    btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                      d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                      d.dot(d) - d.z() * d.z());
    btMatrix3x3 turned = r * diag * r.transpose();
    for (int i = 0; i < 3; ++i) inertia[i] += turned[i] + shift[i] * share;
  }
  btVector3 inertiaDiag(inertia[0][0], inertia[1][1], inertia[2][2]);
  if (mass > 0) {
    float floor = 0.4f * mass * kBareBodyRadius * kBareBodyRadius;
    if (parts.empty()) inertiaDiag = btVector3(floor, floor, floor);
    inertiaDiag.setMax(btVector3(1e-4f, 1e-4f, 1e-4f) * mass);
  }
  return inertiaDiag;
}

/// The broadphase keeps a pair when the groups allow it, and never a trigger volume with the
/// colliders of the body it rides with (a cargo volume on a quad does not touch the quad).
class PairFilter : public btOverlapFilterCallback {
 public:
  // Both groups must accept each other. The riding test runs both ways because either proxy may be
  // the trigger.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !RidesOn(oa, ob) && !RidesOn(ob, oa);
  }

 private:
  // RIDER is null for a volume that belongs to no body, and such a volume is not held back from
  // anything by this test.
  static bool RidesOn(const btCollisionObject* trigger, const btCollisionObject* other) {
    if (trigger->getUserIndex() != kKindCollider || other->getUserIndex() != kKindBody) return false;
    const Rigidbody* rider = static_cast<const Collider*>(trigger->getUserPointer())->Backend().rider;
    return rider && rider == other->getUserPointer();
  }
};

bool IsTriggerProxy(const btBroadphaseProxy* proxy) {
  return proxy->m_collisionFilterGroup & (kGroupStaticTrigger | kGroupBodyTrigger);
}

/// True when OBJECT is one of ROOTS or lies beneath one.
bool IsUnder(const GameObject& object, IgnoredObjects roots) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
  return false;
}

/// Bullet's closest-hit callback BASE, for a ray or a sweep, keeping only live colliders on a
/// layer in the mask and off the ignored subtrees, and naming the one it kept.
template <class Base>
class NearestCollider : public Base {
 public:
  NearestCollider(const BulletWorld& world, const btVector3& from, const btVector3& to, std::uint32_t mask,
                  IgnoredObjects ignore)
      : Base(from, to), world_(world), mask_(mask), ignore_(ignore) {}

  Collider* collider = nullptr;

 protected:
  /// The query passes over O whole: no collider of ours, or one on an ignored subtree. A body's
  /// colliders all lie beneath its object, so a body on the subtree carries none it may meet;
  /// this is asked before the shapes are, which is what makes a vehicle's own rays cheap.
  bool PassesOver(const btCollisionObject* o) const {
    switch (o->getUserIndex()) {
      case kKindBody: return Ignored(static_cast<const Rigidbody*>(o->getUserPointer())->Owner());
      case kKindCollider: return Ignored(static_cast<const Collider*>(o->getUserPointer())->Owner());
      default: return true;
    }
  }

  /// Keeps RESULT, met on OBJECT, unless its collider fails the mask or is ignored.
  template <class Result>
  btScalar Keep(Result& result, const btCollisionObject* object, bool normalInWorldSpace) {
    // Bullet names a compound's child as a "triangle" of part -1.
    const auto* info = result.m_localShapeInfo;
    int index = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
    Collider* c = world_.ColliderOf(object, index);
    // A body's member may sit on an ignored subtree while the body does not.
    if (!c || !c->IsLive() || !(mask_ & (1u << (c->Settings().layer & 31))) || Ignored(c->Owner()))
      return this->m_closestHitFraction;
    collider = c;
    return Base::addSingleResult(result, normalInWorldSpace);
  }

 private:
  bool Ignored(const GameObject& object) const { return !ignore_.empty() && IsUnder(object, ignore_); }

  const BulletWorld& world_;
  std::uint32_t mask_;
  IgnoredObjects ignore_;
};

/// The nearest hit that passes the layer mask; triggers, one Bullet object and the colliders of
/// some objects can be left out.
class RayCallback : public NearestCollider<btCollisionWorld::ClosestRayResultCallback> {
 public:
  RayCallback(const BulletWorld& world, const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers,
              const btCollisionObject* ignoreBody, IgnoredObjects ignore)
      : NearestCollider(world, from, to, mask, ignore), triggers_(triggers), ignoreBody_(ignoreBody) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignoreBody_ && (triggers_ || !IsTriggerProxy(proxy)) && !PassesOver(o);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    return Keep(result, result.m_collisionObject, normalInWorldSpace);
  }

 private:
  bool triggers_;
  const btCollisionObject* ignoreBody_;
};

/// The nearest touch of a swept ball that passes the layer mask; triggers and the colliders of
/// some objects are left out. Heightfields it meets are set aside in GROUNDS for SweepOverGround.
class SphereCallback : public NearestCollider<btCollisionWorld::ClosestConvexResultCallback> {
 public:
  using NearestCollider::NearestCollider;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (IsTriggerProxy(proxy) || PassesOver(o)) return false;
    if (o->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return true;
    grounds.push_back(o);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    return Keep(result, result.m_hitCollisionObject, normalInWorldSpace);
  }

  mutable std::vector<const btCollisionObject*> grounds;
};

/// metres past the ball and the triangle's margin that a plane must lie for its triangle to be
/// passed over, above the slack of Bullet's cast
constexpr btScalar kPlaneSlack = 0.05f;

/// A ball swept over a heightfield's triangles as Bullet sweeps one over any concave shape,
/// but passing over each triangle whose plane the ball stays clear of all the way: a sweep's box
/// over open ground takes in dozens of triangles, and Bullet casts against every one.
class GroundSweep : public btTriangleConvexcastCallback {
 public:
  GroundSweep(const btSphereShape& ball, const btTransform& from, const btTransform& to,
              const btCollisionObject& ground, SphereCallback& result)
      : btTriangleConvexcastCallback(&ball, from, to, ground.getWorldTransform(),
                                     ground.getCollisionShape()->getMargin()),
        ground_(ground),
        result_(result) {
    const btTransform toLocal = ground.getWorldTransform().inverse();
    fromLocal_ = toLocal * from.getOrigin();
    toLocal_ = toLocal * to.getOrigin();
    reach_ = ball.getRadius() + m_triangleCollisionMargin + kPlaneSlack;
    m_hitFraction = result.m_closestHitFraction;
    m_allowedPenetration = 0;
  }

  /// Runs the sweep over the triangles beneath the ball's path.
  void Run() {
    btVector3 low = fromLocal_, high = fromLocal_;
    low.setMin(toLocal_);
    high.setMax(toLocal_);
    const btVector3 grow(reach_, reach_, reach_);
    static_cast<const btConcaveShape*>(ground_.getCollisionShape())->processAllTriangles(this, low - grow, high + grow);
  }

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (Clear(triangle)) return;
    btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
  }

  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                     int triangleIndex) override {
    if (fraction > result_.m_closestHitFraction) return fraction;
    btCollisionWorld::LocalShapeInfo shape{partId, triangleIndex};
    btCollisionWorld::LocalConvexResult hit(&ground_, &shape, normal, point, fraction);
    return result_.addSingleResult(hit, true);
  }

 private:
  /// True when the ball stays clear of TRIANGLE all the way: of the ball about its corners, or
  /// of its plane (the ball's height over a plane changes evenly along the way, so clear at both
  /// ends on one side is clear throughout).
  bool Clear(const btVector3* triangle) const {
    const btVector3 centre = (triangle[0] + triangle[1] + triangle[2]) / 3;
    const btScalar size =
        btSqrt(std::max({centre.distance2(triangle[0]), centre.distance2(triangle[1]), centre.distance2(triangle[2])}));
    const btVector3 way = toLocal_ - fromLocal_;
    const btScalar wayLength2 = way.length2();
    const btScalar t =
        wayLength2 > 0 ? btClamped((centre - fromLocal_).dot(way) / wayLength2, btScalar(0), btScalar(1)) : 0;
    if (centre.distance(fromLocal_ + way * t) > size + reach_) return true;
    const btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    const btScalar length = normal.length();
    if (!(length > 0)) return false;
    const btScalar a = normal.dot(fromLocal_ - triangle[0]) / length;
    const btScalar b = normal.dot(toLocal_ - triangle[0]) / length;
    return (a > reach_ && b > reach_) || (a < -reach_ && b < -reach_);
  }

  const btCollisionObject& ground_;
  SphereCallback& result_;
  btVector3 fromLocal_, toLocal_;
  btScalar reach_ = 0;
};

/// The hit CALLBACK kept on OBJECT, MAXDISTANCE metres being the whole way it looked.
template <class Callback>
std::optional<BulletWorld::Hit> HitOf(const Callback& callback, const btCollisionObject* object, float maxDistance) {
  if (!callback.hasHit() || !callback.collider) return std::nullopt;
  BulletWorld::Hit out;
  out.hit.collider = callback.collider;
  out.hit.point = ToGlm(callback.m_hitPointWorld);
  out.hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  out.hit.distance = callback.m_closestHitFraction * maxDistance;
  out.object = object;
  return out;
}

}  // namespace

BulletWorld::BulletWorld(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>([] {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = kCollisionPoolSize;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = kCollisionPoolSize;
        return pools;
      }())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      filter_(std::make_unique<PairFilter>()) {
  dynamics_->setGravity(btVector3(0, kGravity, 0));
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static ground is put to sleep and re-bounded only when it moves; scenes hold a lot of it.
  dynamics_->setForceUpdateAllAabbs(false);
}

// The loop runs from the back because removing an object shortens Bullet's array and can reorder
// it.
BulletWorld::~BulletWorld() {
  // The engine frees its objects before its services, so normally nothing is left here.
  for (int i = dynamics_->getNumCollisionObjects() - 1; i >= 0; --i)
    dynamics_->removeCollisionObject(dynamics_->getCollisionObjectArray()[i]);
}

// ---------------------------------------------------------------------------------------------
// Queues

void BulletWorld::QueueCollider(Collider& collider) { Enqueue(colliderQueue_, collider.Backend().queued, collider); }

void BulletWorld::LeaveCollider(Collider& collider) {
  TakeOut(collider);
  QueueCollider(collider);
}

void BulletWorld::DetachCollider(Collider& collider) {
  TakeOut(collider);
  ColliderBackend& be = collider.Backend();
  std::erase(colliderQueue_, &collider);
  std::erase(triggers_, &collider);
  be.queued = false;
  be.world = nullptr;
}

void BulletWorld::QueueBody(Rigidbody& body) { Enqueue(bodyQueue_, body.Backend().queued, body); }

// For a change that can alter who belongs to the body, such as attaching it or switching it on or
// off. QueueBody alone is enough when just its settings change.
void BulletWorld::QueueBodyTree(Rigidbody& body) {
  QueueBody(body);
  // Colliders and wheels beneath it may now belong to it, or no longer.
  ForEachInSubtree(body.Owner(), [this](Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c))
      QueueCollider(*collider);
    else if (auto* wheel = dynamic_cast<WheelCollider*>(&c))
      QueueWheel(*wheel);
  });
}

void BulletWorld::MoveBody(Rigidbody& body) { Enqueue(movedQueue_, body.Backend().moved, body); }

// Cuts every member and riding volume loose and queues them, so that the next refresh can give
// them to a body further up or make them static.
void BulletWorld::DetachBody(Rigidbody& body) {
  BodyBackend& be = body.Backend();
  RemoveBodyFromWorld(body);
  // The links are cleared by hand because RemoveMember would erase from be.members while this loop
  // walks it.
  for (Collider* member : be.members) {
    member->Backend().body = nullptr;
    member->Backend().inWorld = false;
    QueueCollider(*member);
  }
  be.members.clear();
  for (Collider* trigger : triggers_)
    if (trigger->Backend().rider == &body) {
      // Cleared at once and not at the refresh, because the pair filter compares this pointer and
      // write-back tests it.
      trigger->Backend().rider = nullptr;
      QueueCollider(*trigger);
    }
  for (WheelCollider* wheel : wheels_)
    if (wheel->body_ == &body) QueueWheel(*wheel);
  std::erase(bodyQueue_, &body);
  std::erase(movedQueue_, &body);
  be.queued = false;
  be.moved = false;
  be.world = nullptr;
}

// A standalone object takes the new values directly. A body has one material for all its parts, so
// it is rebuilt to read it again from its first part.
void BulletWorld::UpdateMaterial(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  if (be.object) {
    be.object->setFriction(collider.Settings().friction);
    be.object->setRestitution(collider.Settings().restitution);
  }
  if (be.body) QueueBody(*be.body);
}

void BulletWorld::QueueWheel(WheelCollider& wheel) { Enqueue(wheelQueue_, wheel.dirty_, wheel); }

void BulletWorld::DetachWheel(WheelCollider& wheel) {
  std::erase(wheelQueue_, &wheel);
  std::erase(wheels_, &wheel);
  wheel.dirty_ = false;
  wheel.inWorld_ = false;
  wheel.body_ = nullptr;
  wheel.world_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Refresh: queued changes into the Bullet world

void BulletWorld::Refresh() {
  // Resolving a collider can queue its body, and rebuilding a body its wheels: loop until still.
  while (!colliderQueue_.empty() || !bodyQueue_.empty() || !wheelQueue_.empty()) {
    // Each queue is swapped into a local list because resolving can add to the live one. The order
    // matters too: colliders give bodies their members and shapes, and wheels look for a body that
    // is already in the world.
    std::vector<Collider*> colliders;
    colliders.swap(colliderQueue_);
    std::sort(colliders.begin(), colliders.end(), ByCreation<Collider>);
    for (Collider* c : colliders) ResolveCollider(*c);

    std::vector<Rigidbody*> bodies;
    bodies.swap(bodyQueue_);
    std::sort(bodies.begin(), bodies.end(), ByCreation<Rigidbody>);
    for (Rigidbody* b : bodies) RebuildBody(*b);

    std::vector<WheelCollider*> wheels;
    wheels.swap(wheelQueue_);
    // Left unsorted, as resolving one wheel does not depend on another; wheels_ itself is sorted
    // below.
    for (WheelCollider* w : wheels) ResolveWheel(*w);
  }
  // Rebuilt bodies were placed already; the rest follow their objects.
  for (Rigidbody* b : movedQueue_) {
    if (b->Backend().moved && b->Backend().inWorld) PlaceBody(*b, false);
    b->Backend().moved = false;
  }
  movedQueue_.clear();
  if (!listsStale_) return;
  listsStale_ = false;
  // Shallower bodies come first, so WriteBack sets a parent's transform before it sets the world
  // pose of a body beneath it. The other way round, moving the parent would carry the child away
  // again.
  std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
    int da = a->Backend().depth, db = b->Backend().depth;
    return da != db ? da < db : a->CreationIndex() < b->CreationIndex();
  });
  std::sort(triggers_.begin(), triggers_.end(), ByCreation<Collider>);
  // Wheels of one body end up side by side, which StepWheels needs in order to hand them over as
  // one span. ResolveWheel keeps wheels without a body out of this list, so body_ can be read
  // here.
  std::sort(wheels_.begin(), wheels_.end(), [](const WheelCollider* a, const WheelCollider* b) {
    auto ka = a->body_->CreationIndex(), kb = b->body_->CreationIndex();
    return ka != kb ? ka < kb : a->CreationIndex() < b->CreationIndex();
  });
}

// Returns true when the shape fits the current scale, building it if needed. A refused shape is
// logged once: be.invalid then keeps ResolveCollider from trying again until SetShape clears it.
bool BulletWorld::EnsureShape(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  glm::vec3 scale = LossyScale(collider.Owner());
  // The scale is compared exactly, since the same local scales multiply to the same bits.
  if (be.shape && !be.shapeStale && scale == be.builtScale) return true;
  // Nothing in the world may point at the old shape when it goes.
  RemoveStandalone(collider);
  if (be.body) RemoveBodyFromWorld(*be.body);
  be.shape.reset();
  be.mesh.reset();
  be.shapeStale = false;
  be.builtScale = scale;
  auto built = BuildShape(collider.Shape(), scale);
  if (auto* error = std::get_if<std::string>(&built)) {
    be.invalid = true;
    engine_.GetLog().Error(
        fmt::format("Collider on {} stays out of the physics world: {}.", collider.Owner().Path(), *error));
    return false;
  }
  BuiltShape& shape = std::get<BuiltShape>(built);
  be.shape = std::move(shape.shape);
  be.mesh = std::move(shape.mesh);
  be.originOffset = shape.originOffset;
  be.volume = shape.volume;
  be.concave = shape.concave;
  // The body was taken out of Bullet above and its compound still refers to the old shape, so it
  // has to be rebuilt before it can return.
  if (be.body) QueueBody(*be.body);
  return true;
}

void BulletWorld::ResolveCollider(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  be.queued = false;
  bool wanted = collider.IsLive() && collider.Owner().ActiveInHierarchy() && !be.invalid;
  if (!wanted || !EnsureShape(collider)) {
    TakeOut(collider);
    return;
  }
  Rigidbody* body = FindBody(collider.Owner());
  glm::vec3 origin = collider.Settings().center + be.originOffset;
  if (collider.IsTrigger()) {
    RemoveMember(collider);
    int group = body ? kGroupBodyTrigger : kGroupStaticTrigger;
    // The pair filter reads the rider when pairs are made: a new rider needs a fresh entry.
    if (be.rider != body) RemoveStandalone(collider);
    AddStandalone(collider, group);
    be.rider = body;
    PlaceStandalone(collider);
  } else if (body) {
    RemoveStandalone(collider);
    RelativePose pose = PoseInAncestor(collider.Owner(), body->Owner(), origin);
    if (be.body != body) {
      RemoveMember(collider);
      be.body = body;
      auto& members = body->Backend().members;
      members.insert(std::upper_bound(members.begin(), members.end(), &collider, ByCreation<Collider>), &collider);
      QueueBody(*body);
    } else if (!SamePose(pose, be.memberPose) || !body->Backend().inWorld) {
      QueueBody(*body);
    }
    be.memberPose = pose;
    be.inWorld = true;
  } else {
    RemoveMember(collider);
    AddStandalone(collider, kGroupStatic);
    PlaceStandalone(collider);
  }
}

void BulletWorld::AddStandalone(Collider& collider, int group) {
  ColliderBackend& be = collider.Backend();
  // The group doubles as the mark of membership, with 0 for not in Bullet. With the same group
  // there is nothing to add; with another the object has to leave first, because Bullet takes the
  // group and mask when it is added.
  if (be.group == group) return;
  RemoveStandalone(collider);
  if (!be.object) be.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *be.object;
  o.setCollisionShape(be.shape.get());
  o.setUserPointer(&collider);
  o.setUserIndex(kKindCollider);
  o.setFriction(collider.Settings().friction);
  o.setRestitution(collider.Settings().restitution);
  bool trigger = group != kGroupStatic;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // A volume riding on a body moves with it, so Bullet is told it is kinematic and not static.
  if (group == kGroupBodyTrigger) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  // Contacts are still found, which RaiseTriggerEvents reads, but they push nothing.
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  dynamics_->addCollisionObject(&o, group, MaskOf(group));
  // Asleep static ground costs nothing until something moves near it; volumes stay awake
  // so that a body asleep inside one still counts as inside.
  o.forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  be.group = group;
  be.inWorld = true;
  if (trigger) {
    triggers_.push_back(&collider);
    listsStale_ = true;
  } else {
    ++solidCount_;
  }
}

// The btCollisionObject is kept for the next AddStandalone, which sets its shape, flags and
// material anew.
void BulletWorld::RemoveStandalone(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  if (!be.object || be.group == 0) return;
  dynamics_->removeCollisionObject(be.object.get());
  if (be.group == kGroupStatic)
    --solidCount_;
  else
    std::erase(triggers_, &collider);
  be.group = 0;
  be.rider = nullptr;
  be.inWorld = false;
}

void BulletWorld::PlaceStandalone(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  if (!be.object || be.group == 0) return;
  const Transform& t = collider.Owner().GetTransform();
  // TransformPoint applies the object's scale, turn and place to the centre and offset, both in
  // object units.
  glm::vec3 origin = t.TransformPoint(collider.Settings().center + be.originOffset);
  be.object->setWorldTransform(ToBt(origin, t.Rotation()));
  // The step does not refresh the bounds of sleeping objects, so without this call rays and pairs
  // would go by the old place.
  dynamics_->updateSingleAabb(be.object.get());
}

void BulletWorld::RemoveMember(Collider& collider) {
  ColliderBackend& be = collider.Backend();
  if (!be.body) return;
  Rigidbody* body = be.body;
  // Its compound still holds the collider's shape, which may go before the next refresh.
  RemoveBodyFromWorld(*body);
  std::erase(body->Backend().members, &collider);
  be.body = nullptr;
  be.inWorld = false;
  // The remaining members need a new compound, centre and inertia. A body that has no world must
  // not enter the queue.
  if (body->Backend().world) QueueBody(*body);
}

// Leaves the members, velocities and settings as they are and does nothing for a body that is
// already out. A caller that wants the body back has to queue it.
void BulletWorld::RemoveBodyFromWorld(Rigidbody& body) {
  BodyBackend& be = body.Backend();
  if (!be.inWorld) return;
  dynamics_->removeRigidBody(be.body.get());
  be.inWorld = false;
  std::erase(bodies_, &body);
}

void BulletWorld::RebuildBody(Rigidbody& body) {
  BodyBackend& be = body.Backend();
  be.queued = false;
  be.moved = false;
  RemoveBodyFromWorld(body);
  be.parts.clear();
  if (!body.IsLive() || !body.Owner().ActiveInHierarchy()) {
    for (Collider* m : be.members) m->Backend().inWorld = false;
    return;
  }
  const RigidbodySettings& s = body.Settings();
  std::vector<Collider*> parts = CarriedParts(body);
  const glm::vec3 com = CentreOfMass(s, parts);
  const float mass = s.isKinematic ? 0.0f : s.mass;
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
  const btVector3 inertia = FillCompound(*compound, parts, LossyScale(body.Owner()), com, mass);

  be.body->setCollisionShape(compound.get());
  be.compound = std::move(compound);
  be.parts = std::move(parts);
  be.com = com;
  be.depth = DepthOf(body.Owner());
  ApplySettings(body, mass, inertia);
  JoinWorld(body);
}

std::vector<Collider*> BulletWorld::CarriedParts(const Rigidbody& body) {
  // Dynamic bodies cannot collide as triangle meshes; such colliders are left out.
  const bool kinematic = body.Settings().isKinematic;
  std::vector<Collider*> parts;
  for (Collider* m : body.Backend().members) {
    if (m->Backend().concave && !kinematic) {
      engine_.GetLog().Error(fmt::format(
          "Collider on {} is left out of the body on {}: a dynamic body cannot carry a mesh or heightfield.",
          m->Owner().Path(), body.Owner().Path()));
      m->Backend().inWorld = false;
      continue;
    }
    m->Backend().inWorld = true;
    parts.push_back(m);
  }
  return parts;
}

void BulletWorld::ApplySettings(Rigidbody& body, float mass, const btVector3& inertia) {
  const RigidbodySettings& s = body.Settings();
  BodyBackend& be = body.Backend();
  btRigidBody& rb = *be.body;
  rb.setMassProps(mass, mass > 0 ? inertia : btVector3(0, 0, 0));
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  int bodyFlags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!s.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  rb.setFlags(bodyFlags);
  rb.setGravity(s.useGravity && !s.isKinematic ? dynamics_->getGravity() : btVector3(0, 0, 0));
  rb.setDamping(s.linearDamping, s.angularDamping);
  // Bullet keeps one material per object: the body's first collider speaks for all of it.
  rb.setFriction(be.parts.empty() ? 0.6f : be.parts.front()->Settings().friction);
  rb.setRestitution(be.parts.empty() ? 0.0f : be.parts.front()->Settings().restitution);
  rb.setUserPointer(&body);
  rb.setUserIndex(kKindBody);
  rb.updateInertiaTensor();
}

void BulletWorld::JoinWorld(Rigidbody& body) {
  const RigidbodySettings& s = body.Settings();
  BodyBackend& be = body.Backend();
  PlaceBody(body, true);
  int group = s.isKinematic ? kGroupKinematic : kGroupDynamic;
  dynamics_->addRigidBody(be.body.get(), group, MaskOf(group));
  be.inWorld = true;
  be.body->forceActivationState(s.neverSleep || s.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  be.body->setDeactivationTime(0);
  bodies_.push_back(&body);
  listsStale_ = true;
  // Volumes riding on it follow its pose; its wheels find it again.
  for (Collider* trigger : triggers_)
    if (trigger->Backend().rider == &body) PlaceStandalone(*trigger);
  ForEachInSubtree(body.Owner(), [this](Component& c) {
    if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) QueueWheel(*wheel);
  });
}

// Takes the pose from the object to Bullet. FRESH marks a rebuild, where the body starts at this
// pose and the way from its former one must not count as motion.
void BulletWorld::PlaceBody(Rigidbody& body, bool fresh) {
  BodyBackend& be = body.Backend();
  const Transform& t = body.Owner().GetTransform();
  btTransform pose = ToBt(t.TransformPoint(be.com), t.Rotation());
  btRigidBody& rb = *be.body;
  if (body.Settings().isKinematic) {
    // Bullet derives a kinematic body's velocity from its last pose to this one.
    rb.setWorldTransform(pose);
    // With the last pose set equal to the new one, Bullet derives zero velocity. On a later move
    // the old pose is left, so the body pushes what it runs into.
    if (fresh) rb.setInterpolationWorldTransform(pose);
  } else {
    // Moves a dynamic body without changing its velocity, so a jump of the object adds no speed.
    rb.setCenterOfMassTransform(pose);
  }
  // During a rebuild the body is not in the world yet, and addRigidBody works out its bounds.
  if (be.inWorld) {
    dynamics_->updateSingleAabb(&rb);
    rb.activate(true);
  }
}

void BulletWorld::ResolveWheel(WheelCollider& wheel) {
  wheel.dirty_ = false;
  Rigidbody* body = wheel.IsLive() && wheel.Owner().ActiveInHierarchy() ? FindBody(wheel.Owner()) : nullptr;
  // A body that is switched off counts as none. Once it returns, RebuildBody queues its wheels
  // again, so they are not lost.
  if (body && !body->Backend().inWorld) body = nullptr;
  bool wanted = body != nullptr;
  // A new body alone also makes the list stale, because wheels_ is grouped by body.
  if (wheel.inWorld_ != wanted || wheel.body_ != body) listsStale_ = true;
  if (wheel.inWorld_ && !wanted) std::erase(wheels_, &wheel);
  if (!wheel.inWorld_ && wanted) wheels_.push_back(&wheel);
  wheel.inWorld_ = wanted;
  wheel.body_ = body;
  if (!wanted) {
    // Cleared so that IsGrounded and GetGroundHit do not go on reporting ground from before the
    // wheel left.
    wheel.grounded_ = false;
    wheel.hit_ = {};
  }
}

void BulletWorld::TakeOut(Collider& collider) {
  ForgetPairs(collider);
  RemoveStandalone(collider);
  RemoveMember(collider);
  collider.Backend().inWorld = false;
}

// The pairs go without an exit event. If the collider comes back and still touches, the next step
// finds the pair new and sends an enter event.
void BulletWorld::ForgetPairs(const Collider& collider) {
  std::erase_if(touching_, [&](const TriggerPair& p) { return p.trigger == &collider || p.solid == &collider; });
}

// ---------------------------------------------------------------------------------------------
// The step

void BulletWorld::Step(float dt) {
  // Takes in what was changed since the last step, so that the wheels and Bullet work on current
  // bodies.
  Refresh();
  // Counted before the early return, so the step count runs on in a world without bodies.
  ++steps_;
  // Only static ground: nothing can move or touch anything.
  if (bodies_.empty()) return;
  DriveKinematicBodies();
  // After the kinematic bodies have their new poses, and before the simulation, so that what the
  // wheels do to their bodies counts in this step.
  StepWheels(dt);
  // One step of exactly DT: no sub-steps, no interpolation; the engine keeps the fixed clock.
  dynamics_->stepSimulation(dt, 0, dt);
  WriteBack();
  // Last, so that handlers see the objects where this step has put them.
  RaiseTriggerEvents();
}

// Bullet compares this pose with that of the step before to get the body's velocity: 0.1 m further
// in a 0.02 s step is 5 m/s.
void BulletWorld::DriveKinematicBodies() {
  for (Rigidbody* body : bodies_) {
    if (!body->Settings().isKinematic) continue;
    const Transform& t = body->Owner().GetTransform();
    body->Backend().body->setWorldTransform(ToBt(t.TransformPoint(body->Backend().com), t.Rotation()));
  }
}

void BulletWorld::StepWheels(float dt) {
  for (std::size_t i = 0; i < wheels_.size();) {
    std::size_t end = i;
    while (end < wheels_.size() && wheels_[end]->body_ == wheels_[i]->body_) ++end;
    WheelSolver::Step(*this, *wheels_[i]->body_, std::span(wheels_.data() + i, end - i), dt);
    i = end;
  }
}

void BulletWorld::WriteBack() {
  writingBack_ = true;
  for (Rigidbody* body : bodies_) {
    const BodyBackend& be = body->Backend();
    // Asleep, a body has not moved since its pose was last written; its object's own moves
    // wake it before the step (MoveBody).
    if (body->Settings().isKinematic || !be.body->isActive()) continue;
    const btTransform& pose = be.body->getWorldTransform();
    glm::quat rotation = ToGlm(pose.getRotation());
    Transform& t = body->Owner().GetTransform();
    t.SetRotation(rotation);
    t.SetPosition(ToGlm(pose.getOrigin()) - rotation * (LossyScale(body->Owner()) * be.com));
  }
  for (Collider* trigger : triggers_)
    if (trigger->Backend().rider) PlaceStandalone(*trigger);
  writingBack_ = false;
}

// Gathers the pairs that touch now, compares them with those of the last step and sends the exits
// before the enters. Both lists must be in the order of LESS, which set_difference requires;
// ForgetPairs keeps that order when it erases.
void BulletWorld::RaiseTriggerEvents() {
  std::vector<TriggerPair> now;
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool triggerA = IsTriggerObject(a), triggerB = IsTriggerObject(b);
    // Equal means two solids or two triggers, and neither makes an event.
    if (triggerA == triggerB) continue;
    auto* trigger = static_cast<Collider*>((triggerA ? a : b)->getUserPointer());
    // Bounds that overlap are no entry: only a point of real contact counts.
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // Bullet keeps contact points for shapes that are close but still apart; a positive distance
      // is such a gap.
      if (p.getDistance() > 0) continue;
      // The solid may be one part of a compound, and the index on its side of the contact tells
      // which.
      Collider* solid = triggerA ? ColliderOf(b, p.m_index1) : ColliderOf(a, p.m_index0);
      if (solid) now.push_back({trigger, solid});
    }
  }
  auto less = [](const TriggerPair& x, const TriggerPair& y) {
    if (x.trigger != y.trigger) return x.trigger->CreationIndex() < y.trigger->CreationIndex();
    return x.solid->CreationIndex() < y.solid->CreationIndex();
  };
  auto same = [](const TriggerPair& x, const TriggerPair& y) { return x.trigger == y.trigger && x.solid == y.solid; };
  std::sort(now.begin(), now.end(), less);
  // A pair can have several contact points; sorting puts the repeats together so that unique can
  // drop them.
  now.erase(std::unique(now.begin(), now.end(), same), now.end());
  // A collider destroyed in this step is still in Bullet until it is freed; it touches nothing.
  std::erase_if(now, [](const TriggerPair& p) { return !p.trigger->IsLive() || !p.solid->IsLive(); });

  std::vector<TriggerPair> left, entered;
  // With A and B touching last step and B and C now, A has left and C has entered; B gives no
  // event.
  std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(), std::back_inserter(left), less);
  std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(), std::back_inserter(entered), less);
  // Stored before the events go out, so that a handler that takes a collider out of the world
  // erases its pairs from the new list.
  touching_ = std::move(now);

  // Handlers may switch colliders off (which forgets their pairs at once); an event whose
  // colliders left the world earlier in this delivery is dropped.
  auto deliver = [this](const TriggerPair& p, bool enter) {
    auto present = [](const Collider* c) { return c->IsLive() && c->Backend().inWorld; };
    if (!present(p.trigger) || !present(p.solid)) return;
    // Both objects are told, each with the other's collider.
    engine_.SendTriggerEvent(p.trigger->Owner(), *p.solid, enter);
    engine_.SendTriggerEvent(p.solid->Owner(), *p.trigger, enter);
  };
  for (const TriggerPair& p : left) deliver(p, false);
  for (const TriggerPair& p : entered) deliver(p, true);
}

// ---------------------------------------------------------------------------------------------
// Queries

Collider* BulletWorld::ColliderOf(const btCollisionObject* object, int index) const {
  switch (object->getUserIndex()) {
    case kKindCollider: return static_cast<Collider*>(object->getUserPointer());
    case kKindBody: {
      const auto& parts = static_cast<Rigidbody*>(object->getUserPointer())->Backend().parts;
      if (parts.size() == 1) return parts.front();
      if (index >= 0 && static_cast<std::size_t>(index) < parts.size()) return parts[static_cast<std::size_t>(index)];
      // A triangle of a mesh among several colliders: Bullet does not say which child.
      for (Collider* m : parts)
        if (m->Backend().concave) return m;
      return nullptr;
    }
    default: return nullptr;
  }
}

std::optional<BulletWorld::Hit> BulletWorld::CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                     std::uint32_t layerMask, bool hitTriggers,
                                                     const btCollisionObject* ignoreBody, IgnoredObjects ignore) {
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  RayCallback callback(*this, from, to, layerMask, hitTriggers, ignoreBody, ignore);
  dynamics_->rayTest(from, to, callback);
  return HitOf(callback, callback.m_collisionObject, maxDistance);
}

std::optional<BulletWorld::Hit> BulletWorld::CastSphere(glm::vec3 origin, glm::vec3 direction, float radius,
                                                        float maxDistance, std::uint32_t layerMask,
                                                        IgnoredObjects ignore) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  const btSphereShape ball(radius);
  SphereCallback callback(*this, from, to, layerMask, ignore);
  const btQuaternion level = btQuaternion::getIdentity();
  const btTransform start(level, from), end(level, to);
  dynamics_->convexSweepTest(&ball, start, end, callback);
  for (const btCollisionObject* ground : callback.grounds) GroundSweep(ball, start, end, *ground, callback).Run();
  return HitOf(callback, callback.m_hitCollisionObject, maxDistance);
}

PhysicsCounts BulletWorld::Counts() {
  // Queued changes count as done, which is why counting can alter the world.
  Refresh();
  PhysicsCounts counts;
  counts.bodies = static_cast<int>(bodies_.size());
  // Starts from the static colliders. Those within bodies are added below, without the ones that a
  // rebuild left out.
  counts.colliders = solidCount_;
  for (Rigidbody* b : bodies_)
    for (Collider* m : b->Backend().members)
      if (m->Backend().inWorld) ++counts.colliders;
  counts.triggers = static_cast<int>(triggers_.size());
  counts.wheels = static_cast<int>(wheels_.size());
  return counts;
}

// ---------------------------------------------------------------------------------------------
// The public world

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<BulletWorld>(engine)) {}
// Defined here because the unique_ptr needs the complete BulletWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Returns the engine's physics service, making it on the first call. The step hook is set just
// then, so later calls do not replace it. It holds a reference to the service, which therefore has
// to live as long as the hook can run.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetService<PhysicsWorld>()) return *world;
  PhysicsWorld& world = engine.AddService(std::make_unique<PhysicsWorld>(engine));
  engine.SetPhysicsHook([&world] { world.Step(static_cast<float>(Time::kFixedStep)); });
  return world;
}

// Creates nothing, unlike Of, and gives null when the engine has no physics service yet.
PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return engine.GetService<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->Dynamics().getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->Dynamics().setGravity(ToBt(gravity));
  // Bodies rebuilt here already read the new gravity; the loop below takes care of those that were
  // in the world before.
  impl_->Refresh();
  btCollisionObjectArray& objects = impl_->Dynamics().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btRigidBody* rb = btRigidBody::upcast(objects[i]);
    // Bullet's own setGravity passes over sleeping bodies, so each dynamic body that uses gravity
    // is set and woken here. A body asleep on the floor would otherwise ignore gravity that now
    // points up.
    if (rb && !rb->isStaticOrKinematicObject() && !(rb->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
      rb->setGravity(ToBt(gravity));
      rb->activate(true);
    }
  }
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
std::uint64_t PhysicsWorld::StepCount() const { return impl_->StepCount(); }
PhysicsCounts PhysicsWorld::Counts() { return impl_->Counts(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers, IgnoredObjects ignore) {
  float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  impl_->Refresh();
  auto hit = impl_->CastRay(origin, direction / length, maxDistance, layerMask, hitTriggers, nullptr, ignore);
  if (!hit) return std::nullopt;
  return hit->hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, glm::vec3 direction, float radius,
                                                   float maxDistance, const GameObject* ignore,
                                                   std::uint32_t layerMask) {
  float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  impl_->Refresh();
  const GameObject* const leftOut[] = {ignore};
  auto hit = impl_->CastSphere(origin, direction / length, radius, maxDistance, layerMask,
                               ignore ? IgnoredObjects(leftOut) : IgnoredObjects());
  if (!hit) return std::nullopt;
  return hit->hit;
}

}  // namespace engine
