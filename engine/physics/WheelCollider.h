// A wheel on a body: a suspension ray with a tyre model, driven by motor and brake torque.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class BulletWorld;
class Collider;
class Rigidbody;

/// Tyre grip as a function of slip, as a multiple of the load on the tyre. Up to the extremum
/// slip the tyre holds (it passes any force up to extremumValue × load, which keeps it stable
/// at a 0.02 s step where a stiff rising curve cannot be integrated); beyond it the grip falls
/// linearly to the asymptote value at the asymptote slip and stays there while sliding.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    ///< slip where the tyre lets go (forward: slip ratio; sideways: radians)
  float extremumValue = 1.0f;   ///< grip up to the extremum slip, multiple of the load
  float asymptoteSlip = 0.8f;   ///< slip from which the grip stays at the asymptote value
  float asymptoteValue = 0.5f;  ///< grip while sliding, multiple of the load
  float stiffness = 1.0f;       ///< multiplier of both values: the tyre compound

  /// Grip at SLIP (either sign), a multiple of the load, stiffness included.
  float Evaluate(float slip) const;
};

struct SuspensionSpring {
  float spring = 35000.0f;  ///< N/m
  float damper = 4500.0f;   ///< N·s/m
  /// 0 to 1: where the wheel rests under its share of the body's weight, 0 fully compressed, 1 fully extended
  float targetPosition = 0.5f;
};

struct WheelSettings {
  float radius = 0.3f;              ///< metres
  float mass = 20.0f;               ///< kg of the wheel; its spin inertia is ½ · mass · radius²
  float suspensionDistance = 0.3f;  ///< metres of travel: the wheel centre sits up to this far below the object
  /// metres above the contact, along the suspension, where tyre forces act; higher rolls the body less
  float forceAppPointDistance = 0.0f;
  SuspensionSpring suspension;
  /// m/s of tyre surface speed, rolling forward, towards which the motor's drive fades out: the
  /// governor of a real ATV's engine and clutch. 0 leaves the drive whole at any speed.
  float topSpeed = 0.0f;
  /// m/s, the same rolling backward
  float reverseTopSpeed = 0.0f;
  /// Traction aid: slip ratio of a driven tyre beyond which its motor torque is cut, all of it
  /// by twice this slip; it lets a wheel find grip again on ice or a steep launch. 0 turns it off.
  float tractionSlip = 0.2f;
  /// N·m of engine braking on a driven wheel's spin while its motor torque is 0 (the throttle
  /// let off): added to the brake torque, so it slows a rolling quad and holds a stopped one
  /// still on gentle ground. It builds up over a quarter of a second after the motor stops, as
  /// a clutch takes up, so a throttle blipped to hold a speed barely feels it. 0 for a wheel
  /// the engine does not drive.
  float engineBraking = 0.0f;
  /// share of the wheel's load that resists its rolling while it touches the ground
  float rollingResistance = 0.0f;
  /// N per (m/s)² of air drag on the body's share that this wheel carries, while it touches the ground
  float airDrag = 0.0f;
  /// Load sensitivity of the tyre: its friction coefficient falls by this share of itself for
  /// each nominal load (its share of the body's weight) it carries above the nominal, and rises
  /// likewise below it, so a tyre loaded in a turn gains less grip than the one across from it
  /// loses. 0 keeps the grip in proportion to the load; road and ATV tyres lie near 0.1 to 0.3.
  float loadSensitivity = 0.0f;
  /// N/m of roll stiffness from the suspension's anti-roll bar: load moved onto this wheel from
  /// the wheel across the body from it (mounted at the mirror of its place) per metre it is
  /// compressed more than that wheel, and off it as much the other way; give both the same.
  /// A bar twists only in roll, so it leaves a straight bump or landing to the springs. 0: no bar.
  float antiRoll = 0.0f;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
};

/// Where a grounded wheel touches, after the last physics step.
struct WheelHit {
  Collider* collider = nullptr;  ///< the ground; null when the wheel is in the air
  glm::vec3 point{0.0f};         ///< metres, world
  glm::vec3 normal{0.0f};        ///< unit, world, away from the ground
  glm::vec3 forwardDir{0.0f};    ///< unit, world: the tyre's rolling direction along the ground
  glm::vec3 sidewaysDir{0.0f};   ///< unit, world: to the tyre's right along the ground
  float force = 0.0f;            ///< N, load the suspension puts on the ground
  float forwardSlip = 0.0f;      ///< slip ratio: (tyre surface speed − ground speed) / speed; positive when driving
  float sidewaysSlip = 0.0f;     ///< radians of slip angle; positive when the tyre slides to its right
};

/// Sits on a child object of a body (or on the body's own object). Each physics step, after
/// the behaviours' steps, it casts a ray from its object's origin down its object's y axis,
/// pushes the body up with its spring and damper, and passes tyre forces from motor torque,
/// brake torque, steering and slip to the body. The wheel is not a collider: rays and trigger
/// volumes do not see it.
class WheelCollider : public Component {
 public:
  /// Share of the motor torque left at SURFACESPEED (m/s, positive rolling forward) when the
  /// torque drives forward (FORWARD) or backward: 1 well below the settings' top speed in that
  /// direction, fading to 0 over its last tenth and beyond it.
  static float GovernorShare(const WheelSettings& settings, float surfaceSpeed, bool forward);
  /// Share of the motor torque the traction aid leaves a tyre slipping at SLIP (slip ratio,
  /// positive in the direction the torque drives): 1 up to the tractionSlip, 0 from twice it.
  static float TractionShare(const WheelSettings& settings, float slip);
  /// Multiple of its friction curves' grip that a tyre carrying LOAD has, NOMINAL being its share
  /// of the body's weight (both N): 1 at the nominal load, falling by the loadSensitivity per
  /// nominal load above it, never below (1 + loadSensitivity) / 2, from where more load would
  /// start to lose grip. The sensitivity is taken within 0 to 1; without a nominal load the share is 1.
  static float LoadShare(const WheelSettings& settings, float load, float nominal);

  explicit WheelCollider(WheelSettings settings = {});
  ~WheelCollider() override;

  const WheelSettings& Settings() const { return settings_; }
  void SetSettings(const WheelSettings& settings) { settings_ = settings; }

  // Inputs, read in the next physics step.
  float motorTorque = 0.0f;  ///< N·m about the axle, positive drives forward
  float brakeTorque = 0.0f;  ///< N·m, 0 or more
  float steerAngle = 0.0f;   ///< degrees about the wheel object's up axis, positive to the right

  // State after the last physics step.
  /// Revolutions per minute, positive when rolling forward.
  float Rpm() const;
  bool IsGrounded() const { return grounded_; }
  /// The contact, or false (HIT untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// The wheel's centre (suspension travel included) and rotation (steer and spin included).
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  /// Metres the wheel centre hangs below its object: 0 fully compressed, suspensionDistance fully extended.
  float Extension() const { return extension_; }
  /// kg of the body this wheel carries.
  float SprungMass() const { return sprungMass_; }
  /// The body it drives; null while out of the world.
  Rigidbody* AttachedRigidbody() const { return body_; }

 protected:
  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformChanged() override;
  void OnDetached() override;

 private:
  friend class BulletWorld;
  friend class WheelSolver;
  WheelSettings settings_;
  BulletWorld* world_ = nullptr;   ///< set while attached
  Rigidbody* body_ = nullptr;      ///< the body it drives while in the world
  bool inWorld_ = false;           ///< stepped by the world
  bool dirty_ = false;             ///< waits for the world to find its body
  bool grounded_ = false;          ///< the ray found ground in the last step
  WheelHit hit_;                   ///< the contact of the last step while grounded
  float angularVelocity_ = 0.0f;   ///< rad/s about the axle, positive rolling forward
  float spinAngle_ = 0.0f;         ///< radians, kept within one turn
  float engineBrakeShare_ = 0.0f;  ///< 0 to 1: how far the engine's braking has built up since the motor stopped
  bool anchored_ = false;          ///< braked and standing still on still ground: its tyre keeps `anchor_`
  glm::vec3 anchor_{0.0f};         ///< metres, world: where its tyre stopped while anchored
  float extension_ = 0.0f;         ///< metres below the object
  float sprungMass_ = 0.0f;        ///< kg
};

}  // namespace engine
