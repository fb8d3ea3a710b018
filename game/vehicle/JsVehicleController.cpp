// The vehicle's frame and physics steps: drive values, gearbox, brakes, wheel poses, dust and engine pitch.
#include "game/vehicle/JsVehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/vehicle/VehicleMath.h"

namespace game {
namespace {

/// The single-precision π of the wheel speed figure.
constexpr float kPi = 3.1415927f;
/// Slip (ratio or radians) that a contact must exceed to count as sliding.
constexpr float kSlideSlip = 0.1f;
/// Wheel speed figure within which the engine idles and beyond which the vehicle has moved.
constexpr float kIdleSpeed = 0.1f;
/// m/s of body speed above which a locked wheel raises dust.
constexpr float kMovingSpeed = 0.1f;
/// Share of the way to the target pitch per second of physics time.
constexpr float kPitchRate = 5.0f;
/// The engine note's pitch at idle and at the shift point, and its share of the way to its
/// target per second: quick enough that a shift is heard as a step.
constexpr float kNoteIdlePitch = 0.6f;
constexpr float kNoteShiftPitch = 1.8f;
constexpr float kNoteRate = 15.0f;
/// rpm × ratio over the shift threshold at which the note stops rising, in the top gear
constexpr float kNoteMostRevs = 4.0f / 3.0f;

// Turns a wheel's local x and z axes round and keeps its y axis, so a mesh used on the right side
// faces the other way.
const glm::quat kHalfTurnAboutUp = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace

void JsVehicleController::Describe(engine::TypeBuilder<JsVehicleController>& b) {
  using C = JsVehicleController;
  b.Operation("UpdateWheelPoses", &C::UpdateWheelPoses)
      .Field("motorForce", &C::motorForce)
      .Field("maxSteerAngle", &C::maxSteerAngle)
      .Field("frontLeftWheel", &C::frontLeftWheel)
      .Field("frontRightWheel", &C::frontRightWheel)
      .Field("rearLeftWheel", &C::rearLeftWheel)
      .Field("rearRightWheel", &C::rearRightWheel)
      .Field("frontLeftWheelTransform", &C::frontLeftWheelTransform)
      .Field("frontRightWheelTransform", &C::frontRightWheelTransform)
      .Field("rearLeftWheelTransform", &C::rearLeftWheelTransform)
      .Field("rearRightWheelTransform", &C::rearRightWheelTransform)
      .Field("centerOfMassObject", &C::centerOfMassObject, engine::FieldUse::Optional)
      .Field("rb", &C::rb)
      .Field("wheelCollidersBrake", &C::wheelCollidersBrake)
      .Field("brakeForce", &C::brakeForce)
      .Field("shiftThreshold", &C::shiftThreshold)
      .Field("currentGear", &C::currentGear)
      .Field("enable4x4", &C::enable4x4)
      .Field("stopSpeedThreshold", &C::stopSpeedThreshold)
      .Field("frontLeftDustParticleSystem", &C::frontLeftDustParticleSystem)
      .Field("frontRightDustParticleSystem", &C::frontRightDustParticleSystem)
      .Field("rearLeftDustParticleSystem", &C::rearLeftDustParticleSystem)
      .Field("rearRightDustParticleSystem", &C::rearRightDustParticleSystem)
      .Field("mobileInputController", &C::mobileInputController)
      .Field("engineAudioSource", &C::engineAudioSource)
      .Field("engineStartAudioSource", &C::engineStartAudioSource)
      .Field("engineNoteAudioSource", &C::engineNoteAudioSource, engine::FieldUse::Optional)
      .Field("hasStartedMoving", &C::hasStartedMoving)
      .Field("ExtrafrontLeftWheel", &C::ExtrafrontLeftWheel)
      .Field("ExtrafrontRightWheel", &C::ExtrafrontRightWheel)
      .Field("ExtrarearLeftWheel", &C::ExtrarearLeftWheel)
      .Field("ExtrarearRightWheel", &C::ExtrarearRightWheel)
      .Field("ExtrarearLeftWheelTwo", &C::ExtrarearLeftWheelTwo)
      .Field("ExtrarearRightWheelTwo", &C::ExtrarearRightWheelTwo)
      .Field("ExtrafrontLeftWheelTransform", &C::ExtrafrontLeftWheelTransform)
      .Field("ExtrafrontRightWheelTransform", &C::ExtrafrontRightWheelTransform)
      .Field("ExtrarearLeftWheelTransform", &C::ExtrarearLeftWheelTransform)
      .Field("ExtrarearRightWheelTransform", &C::ExtrarearRightWheelTransform)
      .Field("ExtrarearLeftWheelTransformTwo", &C::ExtrarearLeftWheelTransformTwo)
      .Field("ExtrarearRightWheelTransformTwo", &C::ExtrarearRightWheelTransformTwo);
}

// The sign follows rpm, so a wheel rolling backwards gives a negative figure. A radius of 0.5 at
// 100 rpm gives about 9.42. The gear, pitch and first-movement tests compare against this figure,
// so a change of its scale shifts all their thresholds.
float JsVehicleController::WheelSpeed(float radius, float rpm) { return radius * kPi * rpm * 60.0f / 1000.0f; }

// Gears count from 1 while the list counts from 0, and a gear outside the list takes the nearest
// end: with three ratios, gear 0 reads the first and gear 5 the last. An empty list gives 0, which
// leaves the vehicle without drive torque.
float JsVehicleController::GearRatio(int gear, const std::vector<float>& ratios) {
  if (ratios.empty()) return 0.0f;
  const int last = static_cast<int>(ratios.size()) - 1;
  return ratios[static_cast<std::size_t>(std::clamp(gear - 1, 0, last))];
}

// Moves at most one gear per call, and the shift up is tested first. With ratios 4 and 2 and a
// threshold of 3000, 800 rpm in gear 1 gives 3200 and shifts to gear 2; there the product is 1600,
// and the gear holds until the speed figure drops below the stop threshold.
int JsVehicleController::NextGear(int currentGear, float rpm, float speed, const std::vector<float>& ratios,
                                  float shiftThreshold, float stopSpeedThreshold) {
  if (ratios.empty()) return currentGear;
  const int gears = static_cast<int>(ratios.size());
  if (rpm * GearRatio(currentGear, ratios) > shiftThreshold && currentGear < gears) return currentGear + 1;
  // Only near a standstill or rolling back: at speed the gear holds whatever the rpm does.
  if (speed < stopSpeedThreshold && currentGear >= 2) return currentGear - 1;
  return currentGear;
}

// Rolling backwards sounds like rolling forwards, since only the size of the speed figure counts:
// 50 and −50 both give 1.25, and 100 gives 2.
float JsVehicleController::TargetPitch(float speed) {
  if (speed >= -kIdleSpeed && speed <= kIdleSpeed) return 0.5f;
  return Lerp(0.5f, 2.0f, std::fabs(speed) / 100.0f);
}

// Pitch rises in a straight line with the geared revs: 0.6 at rest, 1.2 at half the shift
// threshold, 1.8 at the threshold and at most 2.2. A threshold of 0 or less would make the
// division meaningless, so it gives the idle pitch.
float JsVehicleController::EnginePitch(float rpm, float ratio, float shiftThreshold) {
  const float revs = shiftThreshold > 0 ? std::fabs(rpm * ratio) / shiftThreshold : 0.0f;
  return kNoteIdlePitch + (kNoteShiftPitch - kNoteIdlePitch) * std::min(revs, kNoteMostRevs);
}

bool JsVehicleController::IsSliding(float slip) { return slip > kSlideSlip; }

// Brake torque is part of the test so that a wheel merely standing still does not count. The limit
// of 1 rpm allows for a held wheel that still creeps a little.
bool JsVehicleController::IsLocked(bool grounded, float rpm, float brakeTorque) {
  return grounded && std::fabs(rpm) < 1.0f && brakeTorque > 0.0f;
}

bool JsVehicleController::RaisesDust(bool slipping, bool drifting, bool braking, float bodySpeed) {
  // A wheel the brake holds raises dust only while the body still slides over the ground.
  return slipping || drifting || (braking && bodySpeed > kMovingSpeed);
}

void JsVehicleController::OnFirstFrame() {
  // Replaces whatever the field held before; the centre of mass and the dust test both work on
  // this body.
  rb = Owner().GetComponent<engine::Rigidbody>();
  // Searched for once only, so a controller that appears later is not picked up. While it is
  // unset, the frame step falls back to the input axes.
  mobileInputController = GetEngine().FindFirstObjectOfType<JSInputController>();
  StartRoutine(DelayedEngineSound());
}

void JsVehicleController::OnFrame() {
  if (centerOfMassObject) {
    // Converted from world space to this object's local space. Repeating it every frame lets the
    // marker object be moved while the game runs.
    rb->SetCenterOfMass(GetTransform().InverseTransformPoint(centerOfMassObject->GetTransform().Position()));
  }

  const engine::Input& input = GetInput();
  const float t = mobileInputController ? mobileInputController->verticalInput : input.GetAxis("Vertical");
  const float s = mobileInputController ? mobileInputController->horizontalInput : input.GetAxis("Horizontal");
  // Ungeared: the next physics step overwrites both with the geared torque.
  frontLeftWheel->motorTorque = t * motorForce;
  frontRightWheel->motorTorque = t * motorForce;
  frontLeftWheel->steerAngle = s * maxSteerAngle;
  frontRightWheel->steerAngle = s * maxSteerAngle;

  UpdateWheelPoses();

  const bool braking =
      input.GetKey("Space") || (mobileInputController && mobileInputController->brakeButton->isButtonPressed);
  // Written every frame, with 0 when nothing is pressed, so letting go releases the brakes without
  // a separate release event. The physics step reads this torque when it looks for locked wheels.
  SetBrakeTorque(braking ? brakeForce : 0.0f);
}

void JsVehicleController::SetBrakeTorque(float torque) {
  // Only the listed wheels brake; a wheel left out keeps its torque and is not held by the brake
  // input.
  for (const auto& wheel : wheelCollidersBrake) wheel->brakeTorque = torque;
}

void JsVehicleController::OnPhysicsStep() {
  // Without an input controller the physics step drives nothing, whatever the axes say.
  const float t = mobileInputController ? mobileInputController->verticalInput : 0.0f;
  const float s = mobileInputController ? mobileInputController->horizontalInput : 0.0f;
  const float throttleTorque = t * motorForce;
  const float steerAngle = s * maxSteerAngle;

  // The front left wheel alone stands for the whole vehicle: its rpm and radius decide the gear,
  // both engine pitches and the first movement.
  const float rpm = frontLeftWheel->Rpm();
  const float v = WheelSpeed(frontLeftWheel->Settings().radius, rpm);

  // The gear is settled before the torque is worked out, so a shift already changes the drive of
  // this same step.
  currentGear = NextGear(currentGear, rpm, v, gearRatios, shiftThreshold, stopSpeedThreshold);
  const float drive = throttleTorque * GearRatio(currentGear, gearRatios);

  frontLeftWheel->motorTorque = drive;
  frontRightWheel->motorTorque = drive;
  // Zero is written as well, so switching four-wheel drive off takes the torque away from the rear
  // wheels at the next step.
  rearLeftWheel->motorTorque = enable4x4 ? drive : 0.0f;
  rearRightWheel->motorTorque = enable4x4 ? drive : 0.0f;
  frontLeftWheel->steerAngle = steerAngle;
  frontRightWheel->steerAngle = steerAngle;

  UpdateWheelPoses();

  const float bodySpeed = glm::length(rb->Velocity());
  // One flag serves all four dust systems: a single sliding or locked wheel among the four main
  // ones starts them all. The extra wheels are not asked.
  bool dust = false;
  for (const engine::WheelCollider* wheel :
       {frontLeftWheel.Get(), frontRightWheel.Get(), rearLeftWheel.Get(), rearRightWheel.Get()}) {
    dust = RaisesDust(IsWheelSlipping(*wheel), IsWheelDrifting(*wheel), IsWheelBraking(*wheel), bodySpeed) || dust;
  }
  SetDustParticleSystemState(*frontLeftDustParticleSystem, dust);
  SetDustParticleSystemState(*frontRightDustParticleSystem, dust);
  SetDustParticleSystemState(*rearLeftDustParticleSystem, dust);
  SetDustParticleSystemState(*rearRightDustParticleSystem, dust);

  const float stepLength = static_cast<float>(GetTime().FixedDeltaTime());
  // Covers a share of the remaining gap on each step instead of jumping. With a step of 0.02 s the
  // share is 0.1, so a gap of 1 shrinks to 0.9 and then to 0.81.
  engineAudioSource->SetPitch(Lerp(engineAudioSource->Pitch(), TargetPitch(v), kPitchRate * stepLength));
  if (engineNoteAudioSource) {
    // Uses the gear chosen earlier in this step, so a shift up to a smaller ratio lowers the
    // target note at once.
    const float note = EnginePitch(rpm, GearRatio(currentGear, gearRatios), shiftThreshold);
    engineNoteAudioSource->SetPitch(Lerp(engineNoteAudioSource->Pitch(), note, kNoteRate * stepLength));
  }

  // The flag latches, so the start sound plays once. Setting it also releases DelayedEngineSound,
  // which waits for it.
  if (v > kIdleSpeed && !hasStartedMoving) {
    engineStartAudioSource->Play();
    hasStartedMoving = true;
  }
}

// Slipping here means sideways slip, and drifting below means forward slip. The hit is read only
// after the ground test succeeds, so a wheel in the air counts as neither.
bool JsVehicleController::IsWheelSlipping(const engine::WheelCollider& wheel) const {
  engine::WheelHit hit;
  return wheel.GetGroundHit(hit) && IsSliding(hit.sidewaysSlip);
}

bool JsVehicleController::IsWheelDrifting(const engine::WheelCollider& wheel) const {
  engine::WheelHit hit;
  return wheel.GetGroundHit(hit) && IsSliding(hit.forwardSlip);
}

bool JsVehicleController::IsWheelBraking(const engine::WheelCollider& wheel) const {
  return IsLocked(wheel.IsGrounded(), wheel.Rpm(), wheel.brakeTorque);
}

// Acts only when the wanted state differs from the current one, because it is called on every
// physics step and would otherwise repeat Play or Stop each time.
void JsVehicleController::SetDustParticleSystemState(engine::ParticleSystem& dust, bool shouldPlay) {
  if (shouldPlay && !dust.IsPlaying()) {
    dust.Play();
  } else if (!shouldPlay && dust.IsPlaying()) {
    dust.Stop();
  }
}

void JsVehicleController::UpdateWheelPoses() {
  UpdateWheelPose(*frontLeftWheel, frontLeftWheelTransform->GetTransform(), false);
  UpdateWheelPose(*frontRightWheel, frontRightWheelTransform->GetTransform(), true);
  UpdateWheelPose(*rearLeftWheel, rearLeftWheelTransform->GetTransform(), false);
  UpdateWheelPose(*rearRightWheel, rearRightWheelTransform->GetTransform(), true);
  // Holds references to the fields, not copies, and lives only for this call. An extra wheel is
  // optional through its collider; once the collider is set, its mesh object must be set too.
  const struct {
    const engine::Ref<engine::WheelCollider>& collider;
    const engine::Ref<engine::GameObject>& mesh;
    bool flip;
  } extras[] = {
      {ExtrafrontLeftWheel, ExtrafrontLeftWheelTransform, false},
      {ExtrafrontRightWheel, ExtrafrontRightWheelTransform, true},
      {ExtrarearLeftWheel, ExtrarearLeftWheelTransform, false},
      {ExtrarearRightWheel, ExtrarearRightWheelTransform, true},
      {ExtrarearLeftWheelTwo, ExtrarearLeftWheelTransformTwo, false},
      {ExtrarearRightWheelTwo, ExtrarearRightWheelTransformTwo, true},
  };
  for (const auto& extra : extras)
    if (extra.collider) UpdateWheelPose(*extra.collider, extra.mesh->GetTransform(), extra.flip);
}

void JsVehicleController::UpdateWheelPose(const engine::WheelCollider& collider, engine::Transform& mesh, bool flip) {
  glm::vec3 position;
  glm::quat rotation;
  collider.GetWorldPose(position, rotation);
  // Multiplied on the right, the half turn happens in the wheel's own frame before steering and
  // rolling are applied. On the left it would turn the wheel about the world's up axis instead.
  if (flip) rotation = rotation * kHalfTurnAboutUp;
  mesh.SetPosition(position);
  mesh.SetRotation(rotation);
}

// Checks the flag once per frame and ends after starting the sounds, so it runs a single time. If
// the flag is already set at the start, the two seconds begin at once.
engine::Routine JsVehicleController::DelayedEngineSound() {
  while (!hasStartedMoving) co_await engine::WaitFrame();
  co_await engine::WaitSeconds(2.0);
  // The pitch of both sources is already being adjusted by the physics step before they play, so
  // they begin near their targets and not at a fixed pitch.
  engineAudioSource->Play();
  if (engineNoteAudioSource) engineNoteAudioSource->Play();
}

}  // namespace game
