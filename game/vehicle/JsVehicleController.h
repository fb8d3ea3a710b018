// One wheeled vehicle: throttle through a small automatic gearbox, brakes, steering, wheel meshes, dust and engine
// sound.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// Sits on the vehicle's object next to its Rigidbody. Only the four main wheels are driven,
/// steered and watched for sliding; extra wheels only have their meshes moved. Wheel meshes
/// are objects whose transform follows their wheel collider's world pose.
class JsVehicleController : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JsVehicleController";
  /// `gearRatios` is not described: no field kind holds a list of numbers. Of the operations only
  /// UpdateWheelPoses is: the others take arguments or return a value.
  static void Describe(engine::TypeBuilder<JsVehicleController>& b);

  // Scene fields.
  /// N·m per unit of throttle, before the gear ratio
  float motorForce = 50.0f;
  /// degrees of front-wheel steer at full steering input, positive to the right
  float maxSteerAngle = 30.0f;
  /// required
  engine::Ref<engine::WheelCollider> frontLeftWheel;
  engine::Ref<engine::WheelCollider> frontRightWheel;
  engine::Ref<engine::WheelCollider> rearLeftWheel;
  engine::Ref<engine::WheelCollider> rearRightWheel;
  /// required: the visible meshes of the main wheels
  engine::Ref<engine::GameObject> frontLeftWheelTransform;
  engine::Ref<engine::GameObject> frontRightWheelTransform;
  engine::Ref<engine::GameObject> rearLeftWheelTransform;
  engine::Ref<engine::GameObject> rearRightWheelTransform;
  /// optional: its world position is the centre of mass, followed every frame
  engine::Ref<engine::GameObject> centerOfMassObject;
  /// the wheels the brake acts on, any subset, extra wheels allowed
  std::vector<engine::Ref<engine::WheelCollider>> wheelCollidersBrake;
  /// N·m on each braking wheel while the brake is held, >= 0
  float brakeForce = 500.0f;
  /// gear 1 first, each > 0; empty: the gearbox stays in gear 1 and drives nothing
  std::vector<float> gearRatios;
  /// up-shift limit for the front-left wheel's rpm × the current gear's ratio
  float shiftThreshold = 5000.0f;
  /// true: the rear main wheels are driven as well as the front ones
  bool enable4x4 = false;
  /// required: dust at the four main wheels, played and stopped together
  engine::Ref<engine::ParticleSystem> frontLeftDustParticleSystem;
  engine::Ref<engine::ParticleSystem> frontRightDustParticleSystem;
  engine::Ref<engine::ParticleSystem> rearLeftDustParticleSystem;
  engine::Ref<engine::ParticleSystem> rearRightDustParticleSystem;
  /// required: the engine loop, started 2 s after the first movement; its pitch follows the wheel speed
  engine::Ref<engine::AudioSource> engineAudioSource;
  /// required: played once, at the first movement
  engine::Ref<engine::AudioSource> engineStartAudioSource;
  /// optional: the engine's firing note, started with the loop; its pitch follows the engine's
  /// speed (the front-left wheel's rpm × the gear's ratio), so it falls at each up-shift
  engine::Ref<engine::AudioSource> engineNoteAudioSource;
  /// optional extra wheels: an unset collider means the wheel does not exist
  engine::Ref<engine::WheelCollider> ExtrafrontLeftWheel;
  engine::Ref<engine::WheelCollider> ExtrafrontRightWheel;
  engine::Ref<engine::WheelCollider> ExtrarearLeftWheel;
  engine::Ref<engine::WheelCollider> ExtrarearRightWheel;
  engine::Ref<engine::WheelCollider> ExtrarearLeftWheelTwo;
  engine::Ref<engine::WheelCollider> ExtrarearRightWheelTwo;
  /// required where the matching extra collider is set
  engine::Ref<engine::GameObject> ExtrafrontLeftWheelTransform;
  engine::Ref<engine::GameObject> ExtrafrontRightWheelTransform;
  engine::Ref<engine::GameObject> ExtrarearLeftWheelTransform;
  engine::Ref<engine::GameObject> ExtrarearRightWheelTransform;
  engine::Ref<engine::GameObject> ExtrarearLeftWheelTransformTwo;
  engine::Ref<engine::GameObject> ExtrarearRightWheelTransformTwo;

  /// Started once at start-up: waits frame by frame for the first movement, then 2 s of scaled
  /// time, then plays the engine loop and the note.
  engine::Routine DelayedEngineSound();
  /// Grounded and the contact's sideways slip (signed) above 0.1.
  bool IsWheelSlipping(const engine::WheelCollider& wheel) const;
  /// Grounded and the contact's forward slip (signed) above 0.1.
  bool IsWheelDrifting(const engine::WheelCollider& wheel) const;
  /// Grounded, |rpm| below 1 and some brake torque on it.
  bool IsWheelBraking(const engine::WheelCollider& wheel) const;
  /// The gearbox's gear, from 1; what the rider's gear display shows.
  int CurrentGear() const { return currentGear; }
  /// Starts DUST unless it plays, or stops it if it plays; never restarts a playing effect.
  void SetDustParticleSystemState(engine::ParticleSystem& dust, bool shouldPlay);
  /// Main wheels front left, front right, rear left, rear right, then the extra wheels that exist.
  void UpdateWheelPoses();
  /// MESH takes COLLIDER's world pose, turned 180° about the wheel's own up axis when FLIP.
  void UpdateWheelPose(const engine::WheelCollider& collider, engine::Transform& mesh, bool flip);

  // The numeric rules of a physics step, each a pure function of the step's readings.
  /// Speed figure from a wheel's RADIUS (metres) and RPM (signed), in this order of float operations.
  static float WheelSpeed(float radius, float rpm);
  /// The gear (from 1) after one step's decision: up one when RPM × the current ratio exceeds
  /// SHIFTTHRESHOLD, else down one while SPEED is below STOPSPEEDTHRESHOLD; never outside 1..ratios.
  static int NextGear(int currentGear, float rpm, float speed, const std::vector<float>& ratios, float shiftThreshold,
                      float stopSpeedThreshold);
  /// The ratio of GEAR (from 1, clamped into the list), or 0 for an empty list.
  static float GearRatio(int gear, const std::vector<float>& ratios);
  /// Engine pitch the sound heads for at SPEED: 0.5 at a standstill, up to 2 at |SPEED| 100.
  static float TargetPitch(float speed);
  /// Pitch of the engine's note at the wheel's RPM in a gear of RATIO: 0.6 at idle, rising in
  /// step with the engine's speed to 1.8 where rpm × ratio reaches SHIFTTHRESHOLD and on to 2.2
  /// past it in the top gear; the same either way round.
  static float EnginePitch(float rpm, float ratio, float shiftThreshold);
  /// A contact's SLIP (signed: forward ratio or sideways radians) counts as sliding above 0.1.
  static bool IsSliding(float slip);
  /// A grounded wheel held by the brake: |RPM| below 1 with BRAKETORQUE (N·m) above 0.
  static bool IsLocked(bool grounded, float rpm, float brakeTorque);
  /// One main wheel's share of the dust flag; BODYSPEED in m/s.
  static bool RaisesDust(bool slipping, bool drifting, bool braking, float bodySpeed);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void SetBrakeTorque(float torque);

  /// the body on the vehicle's own object, taken at start-up
  engine::Ref<engine::Rigidbody> rb;
  /// gear from 1, within 1..the number of ratios; moves by at most one per physics step
  int currentGear = 1;
  /// wheel speed figure below which the gearbox shifts down
  float stopSpeedThreshold = 1.0f;
  /// the scene's first active input controller at start-up; may stay empty
  engine::Ref<JSInputController> mobileInputController;
  /// set at the first physics step with wheel speed above 0.1; never cleared
  bool hasStartedMoving = false;
};

}  // namespace game
