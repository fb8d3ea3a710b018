// The wheel model on Bullet bodies: ray suspension, a gripping tyre, and motor and brake on the spin.
//
// Everything is solved as impulses on the body before the world step, the way a constraint
// solver would: the tyre passes whatever impulse stops its contact sliding, up to the grip its
// friction curve allows. A tyre model that turns slip into force directly would need many
// sub-steps at low speed to stay stable at 50 Hz; this one is stable at rest and at speed.
#include "engine/physics/bullet/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {
namespace {

/// Sweeps over the wheels of a body per step; four make the wheels share the load evenly.
constexpr int kSweeps = 4;
/// m/s: slip is measured against at least this speed, so a wheel creeping from rest or
/// turning on the spot does not read as sliding.
constexpr float kSlipSpeedFloor = 1.0f;
/// Fraction per step of a bottomed-out suspension's overshoot that the bump stop removes.
constexpr float kBumpStopCorrection = 0.2f;
/// kg·m²: the least spin inertia, so a massless wheel still has a defined spin.
constexpr float kMinInertia = 1e-3f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
/// seconds the engine's braking takes to build up fully once the motor stops
constexpr float kEngineBrakeTakeUp = 0.25f;
/// m/s of body and tyre surface speed below which a braked wheel stands still and keeps its place
constexpr float kAnchorSpeed = 0.05f;
/// share per step of a standing tyre's drift from its place that it pulls back
constexpr float kAnchorPull = 0.1f;
/// metres of drift past which a tyre takes where it stands as its new place (the body was moved)
constexpr float kAnchorReach = 0.2f;
/// metres: how far a wheel may sit from the mirror of another's place and still share its anti-roll bar
constexpr float kMirrorTolerance = 0.2f;

struct Contact {
  WheelCollider* wheel = nullptr;
  btRigidBody* ground = nullptr;  // the ground's body, when it moves
  btVector3 at;                   // where the tyre's forces act
  btVector3 forward, side;        // along the ground
  float radius = 0.0f;            // metres
  float inertia = 0.0f;           // kg·m²
  float forwardCap = 0.0f;        // N·s the tyre can pass along this step
  float sideCap = 0.0f;           // N·s the tyre can pass sideways this step
  float brakeCap = 0.0f;          // N·m·s the brake and engine braking can hold this step
  float rollingCap = 0.0f;        // N·s rolling resistance takes this step at most
  float forwardImpulse = 0.0f;    // N·s passed so far this step
  float sideImpulse = 0.0f;       // N·s
  float brakeImpulse = 0.0f;      // N·m·s
  float alongBias = 0.0f;         // m/s a held tyre moves its contact back towards where it stopped
  float sideBias = 0.0f;          // m/s, the same sideways
  bool holding = false;           // within the extremum slip: both directions share one ellipse
};

btVector3 RelativeVelocity(const btRigidBody& body, const btRigidBody* ground, const btVector3& point) {
  btVector3 v = body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
  if (ground) v -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
  return v;
}

/// 1 / effective mass of the contact along DIRECTION, both bodies counted.
float Denominator(btRigidBody& body, btRigidBody* ground, const btVector3& point, const btVector3& direction) {
  float d = body.computeImpulseDenominator(point, direction);
  if (ground) d += ground->computeImpulseDenominator(point, direction);
  return d;
}

void Push(btRigidBody& body, btRigidBody* ground, const btVector3& impulse, const btVector3& point) {
  body.applyImpulse(impulse, point - body.getCenterOfMassPosition());
  if (ground) ground->applyImpulse(-impulse, point - ground->getCenterOfMassPosition());
}

/// How much of one direction's grip a holding tyre has left when the other uses IMPULSE of
/// its CAP: the two share a friction ellipse.
float Remaining(const Contact& c, float impulse, float cap) {
  if (!c.holding || !(cap > 0)) return 1.0f;
  float used = impulse / cap;
  return std::sqrt(std::max(0.0f, 1.0f - used * used));
}

/// N·m of the wheel's motor torque that its governor lets through at its present spin.
float GovernedTorque(const WheelCollider& w, float omega) {
  const WheelSettings& s = w.Settings();
  return w.motorTorque * WheelCollider::GovernorShare(s, omega * s.radius, w.motorTorque > 0);
}

/// One wheel's suspension ray, cast before any wheel pushes the body.
struct SuspensionRay {
  std::optional<BulletWorld::Hit> hit;
  glm::vec3 up{0.0f};        // unit, world: the wheel object's up
  glm::vec3 mount{0.0f};     // metres, the body object's space: the wheel object's origin
  float compression = 0.0f;  // metres, within the travel; 0 in the air
  int across = -1;           // index of the wheel its anti-roll bar ties it to, or none
};

/// Ties each wheel with an anti-roll bar to the wheel nearest the mirror of its place across the
/// body's middle (its object's x = 0 plane), if one stands there.
void PairAcross(const Rigidbody& body, std::span<WheelCollider* const> wheels, std::vector<SuspensionRay>& rays) {
  if (std::none_of(wheels.begin(), wheels.end(), [](const WheelCollider* w) { return w->Settings().antiRoll > 0; }))
    return;
  const Transform& frame = body.Owner().GetTransform();
  for (std::size_t i = 0; i < wheels.size(); ++i)
    rays[i].mount = frame.InverseTransformPoint(wheels[i]->Owner().GetTransform().Position());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (!(wheels[i]->Settings().antiRoll > 0)) continue;
    const glm::vec3 here = rays[i].mount, mirror{-here.x, here.y, here.z};
    float nearest = kMirrorTolerance;
    for (std::size_t j = 0; j < wheels.size(); ++j) {
      const float d = glm::distance(mirror, rays[j].mount);
      if (j != i && here.x * rays[j].mount.x < 0 && d <= nearest) {
        nearest = d;
        rays[i].across = static_cast<int>(j);
      }
    }
  }
}

/// Spins OMEGA (rad/s) up by the wheel's governed motor torque times SHARE for one step, never
/// past the governor's top speed in the torque's direction: a strong motor on a light wheel
/// would overshoot it many times over in one step, and the tyre would throw that spin at the
/// ground as soon as it touched.
void SpinUp(float& omega, const WheelCollider& w, float share, float inertia, float dt) {
  const WheelSettings& s = w.Settings();
  const float torque = GovernedTorque(w, omega) * share;
  const float next = omega + torque * dt / inertia;
  const float top = s.radius > 0 ? (torque > 0 ? s.topSpeed : s.reverseTopSpeed) / s.radius : 0.0f;  // rad/s
  if (!(top > 0) || torque == 0)
    omega = next;
  else
    omega = torque > 0 ? std::max(omega, std::min(next, top)) : std::min(omega, std::max(next, -top));
}

/// The brake stops the spin of a wheel in the air, without reversing it.
void BrakeFree(float& omega, float brakeTorque, float inertia, float dt) {
  float stop = std::max(brakeTorque, 0.0f) * dt / inertia;
  omega = omega > 0 ? std::max(0.0f, omega - stop) : std::min(0.0f, omega + stop);
}

/// kg·m²: a wheel's spin inertia, ½ · mass · radius², never below the floor.
float SpinInertia(const WheelSettings& s) { return std::max(0.5f * s.mass * s.radius * s.radius, kMinInertia); }

/// radians: SPIN turned on by OMEGA (rad/s) for DT seconds, kept within one turn.
float Turned(float spin, float omega, float dt) { return std::fmod(spin + omega * dt, kTwoPi); }

/// What the whole body brings to each of its wheels this step.
struct BodyStep {
  btRigidBody& rb;
  btVector3 gravity;    // m/s²
  float g = 0.0f;       // m/s², gravity's size
  btVector3 down;       // unit, along gravity
  float mass = 0.0f;    // kg; 0 for a body that does not move
  float sprung = 0.0f;  // kg each wheel carries
  float dt = 0.0f;      // seconds
};

BodyStep BodyStepOf(btRigidBody& rb, std::size_t wheels, float dt) {
  const btVector3 gravity = rb.getGravity();
  const float g = gravity.length();
  const float mass = rb.getInvMass() > 0 ? 1.0f / rb.getInvMass() : 0.0f;
  return {rb, gravity, g, g > 0 ? gravity / g : btVector3(0, -1, 0), mass, mass / static_cast<float>(wheels), dt};
}

/// Every wheel's ray before any wheel pushes the body: an anti-roll bar loads a wheel by how it
/// stands against the one across from it.
std::vector<SuspensionRay> CastRays(BulletWorld& world, const Rigidbody& body, const btRigidBody& rb,
                                    std::span<WheelCollider* const> wheels) {
  std::vector<SuspensionRay> rays(wheels.size());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const WheelSettings& s = wheels[i]->Settings();
    const Transform& t = wheels[i]->Owner().GetTransform();
    SuspensionRay& r = rays[i];
    r.up = t.Rotation() * glm::vec3(0, 1, 0);
    r.hit = world.CastRay(t.Position(), -r.up, s.suspensionDistance + s.radius, kAllLayers, false, &rb);
    if (r.hit) r.compression = std::min(s.suspensionDistance + s.radius - r.hit->hit.distance, s.suspensionDistance);
  }
  PairAcross(body, wheels, rays);
  return rays;
}

/// N of load the suspension puts on the ground at its ray's hit, already pushed onto the body
/// (and a moving GROUND): the wheel's share of the weight holds the body at the target position;
/// the spring and damper act about it. More damping than stops the motion in one step would
/// throw it back, so the damper is capped there. PARTNER is the compression (metres) of the
/// wheel across the anti-roll bar.
float Suspend(const BodyStep& f, btRigidBody* ground, const WheelSettings& s, const SuspensionRay& ray,
              const btVector3& o, float partner) {
  btRigidBody& rb = f.rb;
  const float travel = s.suspensionDistance;
  const float compression = ray.compression;
  // metres past full compression the ground stands when the suspension has bottomed out
  const float overshoot = (travel + s.radius - ray.hit->hit.distance) - travel;
  const btVector3 u = ToBt(ray.up), n = ToBt(ray.hit->hit.normal), p = ToBt(ray.hit->hit.point);
  const float denomUp = Denominator(rb, ground, o, u);
  const float closing = -RelativeVelocity(rb, ground, o).dot(u);
  const float rest = (1.0f - std::clamp(s.suspension.targetPosition, 0.0f, 1.0f)) * travel;
  const float damper = std::min(s.suspension.damper, 1.0f / (denomUp * f.dt));
  // The bar twists by the difference of the two compressions.
  float load = f.sprung * f.g * std::max(0.0f, -u.dot(f.down)) + s.suspension.spring * (compression - rest) +
               std::max(s.antiRoll, 0.0f) * (compression - partner) + damper * closing;
  load = std::max(load, 0.0f);
  Push(rb, ground, n * (load * f.dt), p);
  if (overshoot > 0) {
    // Bottomed out: a rigid stop takes the closing speed and eases the overshoot out.
    const float still = std::max(0.0f, -RelativeVelocity(rb, ground, o).dot(u));
    const float stop = (still + kBumpStopCorrection * overshoot / f.dt) / denomUp;
    Push(rb, ground, u * stop, o);
    load += stop / f.dt;
  }
  return load;
}

/// The tyre's frame on the ground with normal N: its heading, the wheel's ROTATION turned by
/// STEERANGLE (degrees), laid flat; SIDE to its right.
void TyreFrame(const glm::quat& rotation, float steerAngle, const btVector3& n, btVector3& forward, btVector3& side) {
  const glm::quat steered = rotation * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
  forward = ToBt(steered * glm::vec3(0, 0, 1));
  forward -= n * n.dot(forward);
  if (forward.length2() < 1e-8f) forward = n.cross(ToBt(steered * glm::vec3(1, 0, 0)));
  forward.normalize();
  side = n.cross(forward);
}

struct Slip {
  float forward = 0.0f;   // slip ratio
  float sideways = 0.0f;  // radians
};

/// The tyre's slip at C for a wheel spinning at OMEGA (rad/s), and from it the grip C can pass
/// this step in each direction under LOAD (N) on a surface of GRIP.
Slip Grip(const BodyStep& f, Contact& c, const WheelSettings& s, float omega, float grip, float load) {
  const btVector3 v = RelativeVelocity(f.rb, c.ground, c.at);
  const float along = v.dot(c.forward), across = v.dot(c.side);
  const float surface = omega * s.radius;
  const float forwardSlip = (surface - along) / std::max({std::fabs(along), std::fabs(surface), kSlipSpeedFloor});
  const float sidewaysSlip = std::atan2(across, std::max(std::fabs(along), kSlipSpeedFloor));
  // Combined slip: each slip over its extremum slip. Within 1 the tyre holds, and both
  // directions share one friction ellipse; beyond it the tyre slides along its slip, each
  // direction getting the share of grip that its part of the slip asks for, so a spinning
  // or locked wheel has little left to hold sideways and a sliding one little to drive.
  const float nf = forwardSlip / std::max(s.forwardFriction.extremumSlip, 1e-4f);
  const float ns = sidewaysSlip / std::max(s.sidewaysFriction.extremumSlip, 1e-4f);
  const float combined = std::hypot(nf, ns);
  const float impulse = grip * load * WheelCollider::LoadShare(s, load, f.sprung * f.g) * f.dt;
  if (combined <= 1.0f) {
    c.forwardCap = s.forwardFriction.Evaluate(0.0f) * impulse;
    c.sideCap = s.sidewaysFriction.Evaluate(0.0f) * impulse;
    c.holding = true;
  } else {
    c.forwardCap =
        s.forwardFriction.Evaluate(combined * s.forwardFriction.extremumSlip) * std::fabs(nf) / combined * impulse;
    c.sideCap =
        s.sidewaysFriction.Evaluate(combined * s.sidewaysFriction.extremumSlip) * std::fabs(ns) / combined * impulse;
  }
  return {forwardSlip, sidewaysSlip};
}

/// Sideways: stops the contact sliding across, within the grip the forward force leaves.
void HoldSideways(btRigidBody& rb, Contact& c) {
  const float limit = c.sideCap * Remaining(c, c.forwardImpulse, c.forwardCap);
  const float across = RelativeVelocity(rb, c.ground, c.at).dot(c.side) - c.sideBias;
  const float total = std::clamp(c.sideImpulse - across / Denominator(rb, c.ground, c.at, c.side), -limit, limit);
  Push(rb, c.ground, c.side * (total - c.sideImpulse), c.at);
  c.sideImpulse = total;
}

/// Along: the tyre couples the wheel's spin OMEGA (rad/s) to the ground. A brake that can hold
/// the wheel still makes it a locked wheel (a light wheel would otherwise soak up the grip and
/// the body would creep); one that cannot gives what it has and the wheel turns.
void CoupleAlong(btRigidBody& rb, Contact& c, float& omega) {
  const float limit = c.forwardCap * Remaining(c, c.sideImpulse, c.sideCap);
  const float denom = Denominator(rb, c.ground, c.at, c.forward);
  const float along = RelativeVelocity(rb, c.ground, c.at).dot(c.forward);
  if (c.brakeCap > 0) {
    const float total = std::clamp(c.forwardImpulse - (along - c.alongBias) / denom, -limit, limit);
    const float dJ = total - c.forwardImpulse;
    const float dB = dJ * c.radius - c.inertia * omega;
    if (std::fabs(c.brakeImpulse + dB) <= c.brakeCap) {
      c.brakeImpulse += dB;
      omega = 0.0f;
      Push(rb, c.ground, c.forward * dJ, c.at);
      c.forwardImpulse = total;
      return;
    }
    const float held = std::clamp(c.brakeImpulse + dB, -c.brakeCap, c.brakeCap);
    omega += (held - c.brakeImpulse) / c.inertia;
    c.brakeImpulse = held;
  }
  const float slip = omega * c.radius - along;
  const float total = std::clamp(c.forwardImpulse + slip / (c.radius * c.radius / c.inertia + denom), -limit, limit);
  const float dJ = total - c.forwardImpulse;
  omega -= dJ * c.radius / c.inertia;
  Push(rb, c.ground, c.forward * dJ, c.at);
  c.forwardImpulse = total;
}

/// Rolling resistance and air drag act through the tyres on the ground only: a quad in the
/// air keeps its speed. Neither may do more than stop the body.
void Resist(const BodyStep& f, const std::vector<Contact>& contacts) {
  btRigidBody& rb = f.rb;
  float drag = 0.0f;  // N per (m/s)²
  for (const Contact& c : contacts) {
    drag += std::max(c.wheel->Settings().airDrag, 0.0f);
    const float along = RelativeVelocity(rb, c.ground, c.at).dot(c.forward);
    const float take = std::min(c.rollingCap, std::fabs(along) / Denominator(rb, c.ground, c.at, c.forward));
    Push(rb, c.ground, c.forward * std::copysign(take, -along), c.at);
  }
  const btVector3 velocity = rb.getLinearVelocity();
  const float speed = velocity.length();
  if (drag > 0 && speed > 0) rb.applyCentralImpulse(velocity * -std::min(drag * speed * f.dt, f.mass));
}

}  // namespace

/// The parts of a step that read and write a wheel's own state: as a member of WheelSolver
/// this shares its access to the wheels.
struct WheelSolver::Parts {
  /// N·m that holds the wheel's spin this step: its brake, and the engine's braking as far as it
  /// has built up while the motor gives no torque.
  static float HeldTorque(WheelCollider& w, float dt) {
    w.engineBrakeShare_ = w.motorTorque == 0 ? std::min(1.0f, w.engineBrakeShare_ + dt / kEngineBrakeTakeUp) : 0.0f;
    return std::max(w.brakeTorque, 0.0f) + std::max(w.settings_.engineBraking, 0.0f) * w.engineBrakeShare_;
  }

  /// A wheel in the air: its motor and brake act on its spin alone.
  static void Lift(WheelCollider& w, float dt) {
    const WheelSettings& s = w.settings_;
    const float inertia = SpinInertia(s);
    w.grounded_ = false;
    w.anchored_ = false;
    w.hit_ = {};
    w.extension_ = s.suspensionDistance;
    SpinUp(w.angularVelocity_, w, 1.0f, inertia, dt);
    BrakeFree(w.angularVelocity_, HeldTorque(w, dt), inertia, dt);
    w.spinAngle_ = Turned(w.spinAngle_, w.angularVelocity_, dt);
  }

  /// A wheel on the ground: its suspension pushes the body, and its tyre's contact is made
  /// ready for the sweeps, its grip caps from the slip before any of them.
  static Contact Touch(const BodyStep& f, WheelCollider& w, const SuspensionRay& ray, float partner) {
    const WheelSettings& s = w.settings_;
    const Transform& t = w.Owner().GetTransform();
    // The pose first, while little else is in hand: read between the pushes below, the calls
    // spill what the suspension holds, which costs the whole step a few per cent.
    const btVector3 origin = ToBt(t.Position());
    const glm::quat rotation = t.Rotation();
    const BulletWorld::Hit& hit = *ray.hit;
    w.extension_ = s.suspensionDistance - ray.compression;
    btRigidBody* ground = btRigidBody::upcast(const_cast<btCollisionObject*>(hit.object));
    if (ground && !(ground->getInvMass() > 0)) ground = nullptr;
    const btVector3 u = ToBt(ray.up), n = ToBt(hit.hit.normal), p = ToBt(hit.hit.point);
    const float load = Suspend(f, ground, s, ray, origin, partner);

    Contact c;
    c.wheel = &w;
    c.ground = ground;
    c.at = p + u * s.forceAppPointDistance;
    TyreFrame(rotation, w.steerAngle, n, c.forward, c.side);
    c.radius = s.radius;
    c.inertia = SpinInertia(s);
    const Slip slip = Grip(f, c, s, w.angularVelocity_, std::max(hit.hit.collider->Settings().grip, 0.0f), load);
    c.brakeCap = HeldTorque(w, f.dt) * f.dt;
    Anchor(f, w, c);
    c.rollingCap = std::max(s.rollingResistance, 0.0f) * load * f.dt;
    const float drivenSlip = w.motorTorque > 0 ? slip.forward : -slip.forward;
    SpinUp(w.angularVelocity_, w, WheelCollider::TractionShare(s, drivenSlip), c.inertia, f.dt);

    w.grounded_ = true;
    w.hit_ = {hit.hit.collider, hit.hit.point, hit.hit.normal, ToGlm(c.forward),
              ToGlm(c.side),    load,          slip.forward,   slip.sideways};
    return c;
  }

  /// A braked wheel standing still keeps its place on still ground: its tyre pulls the drift
  /// since it stopped back a share a step, so what the tyres do not see (the cargo resting on the
  /// rack pushes the body only in the world's step) cannot creep a quad parked on the brake away.
  static void Anchor(const BodyStep& f, WheelCollider& w, Contact& c) {
    const float spin = std::fabs(w.angularVelocity_ * c.radius);
    const btVector3 v = f.rb.getLinearVelocity();
    if (!(w.brakeTorque > 0) || c.ground || spin > kAnchorSpeed ||
        std::hypot(v.dot(c.forward), v.dot(c.side)) > kAnchorSpeed) {
      w.anchored_ = false;
      return;
    }
    const btVector3 drift = c.at - ToBt(w.anchor_);
    if (!w.anchored_ || drift.length() > kAnchorReach) {
      w.anchor_ = ToGlm(c.at);
      w.anchored_ = true;
      return;
    }
    c.alongBias = -kAnchorPull * drift.dot(c.forward) / f.dt;
    c.sideBias = -kAnchorPull * drift.dot(c.side) / f.dt;
  }

  /// The tyres' grip in a few sweeps over the CONTACTS, each seeing what the ones before it did.
  static void SolveGrip(const BodyStep& f, std::vector<Contact>& contacts) {
    if (contacts.empty()) return;
    // Bullet adds gravity and the behaviours' forces during its step, after these impulses. The
    // tyres hold against them only if they see them: lend the step's share of them to the body
    // while solving (a parked quad would creep down a slope at g · sin(slope) · dt otherwise).
    btRigidBody& rb = f.rb;
    const btVector3 external = (rb.getTotalForce() + f.gravity * f.mass) * f.dt;
    rb.applyCentralImpulse(external);
    for (int sweep = 0; sweep < kSweeps; ++sweep)
      for (Contact& c : contacts) {
        HoldSideways(rb, c);
        CoupleAlong(rb, c, c.wheel->angularVelocity_);
      }
    rb.applyCentralImpulse(-external);
  }

  /// The wheel's spin angle after the step.
  static void Roll(WheelCollider& w, float dt) { w.spinAngle_ = Turned(w.spinAngle_, w.angularVelocity_, dt); }
};

void WheelSolver::Step(BulletWorld& world, Rigidbody& body, std::span<WheelCollider* const> wheels, float dt) {
  btRigidBody& rb = *body.Backend().body;
  if (!rb.isActive()) {
    // A body asleep on its wheels stays asleep until a motor turns.
    bool driven = std::any_of(wheels.begin(), wheels.end(), [](const WheelCollider* w) { return w->motorTorque != 0; });
    if (!driven) return;
    rb.activate(true);
  }
  const BodyStep f = BodyStepOf(rb, wheels.size(), dt);
  const std::vector<SuspensionRay> rays = CastRays(world, body, rb, wheels);

  std::vector<Contact> contacts;
  contacts.reserve(wheels.size());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    WheelCollider& w = *wheels[i];
    w.sprungMass_ = f.sprung;
    if (!rays[i].hit) {
      Parts::Lift(w, dt);
      continue;
    }
    // A wheel in the air hangs out at full travel, compressed not at all.
    const int across = rays[i].across;
    const float partner = across >= 0 ? rays[static_cast<std::size_t>(across)].compression : rays[i].compression;
    contacts.push_back(Parts::Touch(f, w, rays[i], partner));
  }
  Parts::SolveGrip(f, contacts);
  Resist(f, contacts);
  for (const Contact& c : contacts) Parts::Roll(*c.wheel, dt);
}

}  // namespace engine
