// The vehicle controller: its gearbox, pitch and dust thresholds, and a quad driven, braked and
// reversed on a floor in the real physics world.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/JSInputController.h"
#include "game/vehicle/JsVehicleController.h"
#include "support/DrivingButtons.h"
#include "tests/engine/physics/PhysicsTest.h"
#include "tests/engine/physics/TestRig.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::ParticleSystem;
using engine::WheelCollider;
using game::JSInputController;
using game::JsVehicleController;
using physics_test::PhysicsTest;

// The nearest float above or below a limit. Testing the limit and its neighbour pins down whether
// a comparison is strict, which a rounder number further away would miss.
float Above(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }
float Below(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

// --- the rules of one physics step ---

TEST(VehicleRules, GearboxMakesOneStrictDecisionPerStep) {
  // With a threshold of 5000 these ratios put the shift points at round wheel speeds: 5000 / 2 =
  // 2500 rpm in gear 1 and 5000 / 1.25 = 4000 rpm in gear 2.
  const std::vector<float> ratios{2.0f, 1.25f, 1.0f};
  // Rpm and speed are separate inputs here, so a case can combine values a rolling wheel would not
  // give and show which rule goes first.
  struct Case {
    const char* name;
    int gear;
    float rpm;
    float speed;
    int next;
  };
  const Case cases[] = {
      {"gear 1 at the limit holds", 1, 2500.0f, 50.0f, 1},
      {"gear 1 past the limit shifts up", 1, Above(2500.0f), 50.0f, 2},
      {"gear 2 at the limit holds", 2, 4000.0f, 50.0f, 2},
      {"gear 2 past the limit shifts up", 2, Above(4000.0f), 50.0f, 3},
      {"top gear never exceeds the ratios", 3, 90000.0f, 50.0f, 3},
      {"up-shift wins over a slow wheel", 1, 3000.0f, 0.5f, 2},
      {"top gear at the stop speed holds", 3, 100.0f, 1.0f, 3},
      {"top gear just below the stop speed shifts down", 3, 100.0f, Below(1.0f), 2},
      {"gear 2 at rest shifts down", 2, 0.0f, 0.0f, 1},
      {"gear 1 at rest stays", 1, 0.0f, 0.0f, 1},
      {"rolling back shifts down", 2, -400.0f, -4.0f, 1},
      {"rolling back fast never shifts up", 1, -90000.0f, -900.0f, 1},
      {"fast forward in a low rpm holds the gear", 3, 10.0f, 30.0f, 3},
  };
  // An up-shift needs rpm times the current ratio above 5000. Otherwise a speed below 1 drops one
  // gear, never under gear 1. At 3000 rpm and speed 0.5 in gear 1, 3000 x 2 = 6000 is past the
  // limit, so the up-shift wins. The sign counts: a speed of -4 is below 1 and shifts down.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsVehicleController::NextGear(c.gear, c.rpm, c.speed, ratios, 5000.0f, 1.0f), c.next);
  }
  // Without ratios there is nothing to shift into.
  for (float rpm : {0.0f, 1e6f, -1e6f}) EXPECT_EQ(JsVehicleController::NextGear(1, rpm, rpm, {}, 5000.0f, 1.0f), 1);
}

TEST(VehicleRules, GearRatioTakesTheGearClampedIntoTheListAndNothingFromAnEmptyOne) {
  const std::vector<float> ratios{3.0f, 2.0f, 1.5f};
  // Gears count from one, so gear 2 reads the second entry. Gear 0 falls back to the first ratio
  // and gear 4 to the last.
  const std::pair<int, float> cases[] = {{0, 3.0f}, {1, 3.0f}, {2, 2.0f}, {3, 1.5f}, {4, 1.5f}};
  for (auto [gear, ratio] : cases) EXPECT_EQ(JsVehicleController::GearRatio(gear, ratios), ratio) << "gear " << gear;
  // A ratio of zero turns any motor force into zero torque, so an empty list leaves the vehicle
  // undriven.
  EXPECT_EQ(JsVehicleController::GearRatio(1, {}), 0.0f);
}

TEST(VehicleRules, PitchTargetIdlesWithinATenthAndRisesWithSpeedEitherWay) {
  // Up to 0.1 either way the pitch is 0.5; beyond that it is 0.5 + 1.5 x |speed| / 100, capped at
  // 2. A speed of 50 gives 1.25, and 250 gives 2 just as 100 does.
  const std::pair<float, float> cases[] = {
      {0.0f, 0.5f},    {0.1f, 0.5f},   {-0.1f, 0.5f},   {Above(0.1f), 0.5f + 1.5f * Above(0.1f) / 100.0f},
      {-0.2f, 0.503f}, {50.0f, 1.25f}, {-50.0f, 1.25f}, {100.0f, 2.0f},
      {-100.0f, 2.0f}, {250.0f, 2.0f}, {-250.0f, 2.0f},
  };
  for (auto [speed, pitch] : cases) EXPECT_NEAR(JsVehicleController::TargetPitch(speed), pitch, 1e-6f) << "v " << speed;
  // The idle value must be exact at the limit. Just past it the slope formula takes over with
  // about 0.5015, so the pitch makes a small step there.
  EXPECT_EQ(JsVehicleController::TargetPitch(0.1f), 0.5f);
  EXPECT_GT(JsVehicleController::TargetPitch(Above(0.1f)), 0.5f);
}

TEST(VehicleRules, TheEngineNoteFollowsRpmTimesTheRatioFromIdleToTheShiftPointAndALittleBeyond) {
  // The pitch is 0.6 + 1.2 x |rpm| x ratio / threshold, capped at 2.2. At 50 rpm with ratio 3, 150
  // / 300 is a half and gives 1.2; the shift point gives 1.8. A zero threshold yields the idle 0.6
  // instead of a division by zero.
  const struct {
    float rpm, ratio, threshold, pitch;
  } cases[] = {
      {0.0f, 3.0f, 300.0f, 0.6f},   {50.0f, 3.0f, 300.0f, 1.2f},  {-50.0f, 3.0f, 300.0f, 1.2f},
      {100.0f, 3.0f, 300.0f, 1.8f}, {100.0f, 2.0f, 300.0f, 1.4f}, {200.0f, 2.0f, 300.0f, 2.2f},
      {900.0f, 2.0f, 300.0f, 2.2f}, {100.0f, 3.0f, 0.0f, 0.6f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(JsVehicleController::EnginePitch(c.rpm, c.ratio, c.threshold), c.pitch, 1e-5f)
        << "rpm " << c.rpm << " ratio " << c.ratio << " threshold " << c.threshold;
}

TEST(VehicleRules, SlideLockAndDustThresholdsAreStrict) {
  // Slip keeps its sign: a slip of -0.5 is large but does not count as sliding.
  const std::pair<float, bool> slides[] = {
      {0.1f, false}, {Above(0.1f), true}, {0.5f, true}, {0.0f, false}, {-0.5f, false}};
  for (auto [slip, sliding] : slides) EXPECT_EQ(JsVehicleController::IsSliding(slip), sliding) << "slip " << slip;

  struct Lock {
    bool grounded;
    float rpm;
    float brake;
    bool locked;
  };
  // A wheel is locked when it touches the ground, turns slower than 1 rpm in either direction and
  // has brake torque on it. Each false row breaks just one of the three conditions.
  const Lock locks[] = {{true, 0.0f, 500.0f, true},       {true, Below(1.0f), 1.0f, true}, {true, 1.0f, 500.0f, false},
                        {true, -Below(1.0f), 1.0f, true}, {true, -1.0f, 500.0f, false},    {true, 0.0f, 0.0f, false},
                        {false, 0.0f, 500.0f, false}};
  for (const Lock& l : locks)
    EXPECT_EQ(JsVehicleController::IsLocked(l.grounded, l.rpm, l.brake), l.locked)
        << "grounded " << l.grounded << " rpm " << l.rpm << " brake " << l.brake;

  struct Dust {
    bool slipping, drifting, braking;
    float bodySpeed;
    bool dust;
  };
  // Slipping or drifting raises dust even with the body at rest. Braking alone needs the body to
  // move faster than 0.1, so a vehicle held on its brakes stays clear of dust.
  const Dust dusts[] = {{false, false, false, 10.0f, false},
                        {true, false, false, 0.0f, true},
                        {false, true, false, 0.0f, true},
                        {false, false, true, 0.1f, false},
                        {false, false, true, Above(0.1f), true}};
  for (const Dust& d : dusts)
    EXPECT_EQ(JsVehicleController::RaisesDust(d.slipping, d.drifting, d.braking, d.bodySpeed), d.dust)
        << d.slipping << d.drifting << d.braking << " at " << d.bodySpeed;
}

TEST(VehicleRules, WheelSpeedFollowsRadiusAndSignedRpm) {
  // The result keeps the sign of the rpm and grows in proportion to the radius: twice the radius
  // gives twice the value.
  EXPECT_FLOAT_EQ(JsVehicleController::WheelSpeed(0.3f, 100.0f), 5.654867f);
  EXPECT_FLOAT_EQ(JsVehicleController::WheelSpeed(0.3f, -100.0f), -5.654867f);
  EXPECT_FLOAT_EQ(JsVehicleController::WheelSpeed(0.6f, 100.0f), 11.309734f);
  EXPECT_EQ(JsVehicleController::WheelSpeed(0.3f, 0.0f), 0.0f);
}

// --- a quad on a floor ---

class VehicleDrive : public PhysicsTest {
 protected:
  static constexpr float kMotorForce = 50.0f;
  // With the ratios 3, 2 and 1.5 set in Build, the shift points lie at 100 rpm in gear 1 and 150
  // rpm in gear 2. The top gear passes the threshold at 200 rpm and has nowhere to go.
  static constexpr float kThreshold = 300.0f;

  // Builds the floor, the input if wanted, and a quad with four wheels, then lets it settle. A low
  // grip makes ice of the whole floor. Tests change the vehicle's fields after this call, so those
  // changes act on a vehicle that is already running.
  void Build(bool withInput = true, float grip = 1.0f) {
    engine::ColliderSettings ground;
    ground.grip = grip;
    Floor(0.0f, ground);
    // The controller is made before the vehicle, so it is already in the scene when the vehicle
    // looks for one. Without it, input and the buttons stay null and must not be used.
    if (withInput) {
      input = &engine.CreateObject("InputController").AddComponent<JSInputController>();
      buttons = test_support::AddDrivingButtons(engine, *input);
    }
    chassis = &engine.CreateObject("Quad");
    chassis->GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
    engine::RigidbodySettings settings;
    settings.mass = 250.0f;
    // Keeps the body simulated while the quad stands still, so wheel contacts and forces stay live
    // between drives.
    settings.neverSleep = true;
    body = &chassis->AddComponent<engine::Rigidbody>(settings);
    chassis->AddComponent<engine::Collider>(engine::BoxShape{{1.2f, 0.4f, 2.0f}});
    // The order is front left, front right, rear left, rear right, with forward along positive z.
    // The tests rely on it: indexes 0 and 1 are the front axle, and odd indexes are the right
    // side.
    const glm::vec3 mounts[] = {
        {-0.55f, -0.1f, 0.7f}, {0.55f, -0.1f, 0.7f}, {-0.55f, -0.1f, -0.7f}, {0.55f, -0.1f, -0.7f}};
    for (std::size_t i = 0; i < 4; ++i) {
      auto& w = engine.CreateObject("Wheel", chassis);
      w.GetTransform().SetLocalPosition(mounts[i]);
      wheels[i] = &w.AddComponent<WheelCollider>(physics_test::RigWheel());
      meshes[i] = &engine.CreateObject("WheelMesh", chassis);
      dust[i] = &engine.CreateObject("Dust", chassis).AddComponent<ParticleSystem>();
      // All dust starts out stopped, so whatever DustPlaying counts was started by the vehicle.
      dust[i]->playOnAwake = false;
      dust[i]->Stop();
    }
    loopSound = &chassis->AddComponent<AudioSource>();
    loopSound->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"engine", 1.0});
    loopSound->loop = true;
    startSound = &chassis->AddComponent<AudioSource>();
    // The start clip lasts half a second, much less than the two-second wait before the loop, so
    // the two never overlap.
    startSound->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"engineStart", 0.5});
    noteSound = &chassis->AddComponent<AudioSource>();
    noteSound->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"engineNote", 1.0});
    noteSound->loop = true;

    // The component is added after the parts it refers to, and all its references are filled in
    // before the first step runs.
    vehicle = &chassis->AddComponent<JsVehicleController>();
    auto& v = *vehicle;
    v.frontLeftWheel = wheels[0];
    v.frontRightWheel = wheels[1];
    v.rearLeftWheel = wheels[2];
    v.rearRightWheel = wheels[3];
    v.frontLeftWheelTransform = meshes[0];
    v.frontRightWheelTransform = meshes[1];
    v.rearLeftWheelTransform = meshes[2];
    v.rearRightWheelTransform = meshes[3];
    // Only wheels in this list receive brake torque; here it is all four.
    v.wheelCollidersBrake = {wheels[0], wheels[1], wheels[2], wheels[3]};
    v.gearRatios = {3.0f, 2.0f, 1.5f};
    v.shiftThreshold = kThreshold;
    v.frontLeftDustParticleSystem = dust[0];
    v.frontRightDustParticleSystem = dust[1];
    v.rearLeftDustParticleSystem = dust[2];
    v.rearRightDustParticleSystem = dust[3];
    v.engineAudioSource = loopSound;
    v.engineStartAudioSource = startSound;
    v.engineNoteAudioSource = noteSound;
    Seconds(1.0);  // settle on the springs
  }

  // Reaches fields through the type's field table by name, the same way scripts do. The result is
  // a variant, so the caller has to ask for the type the field really holds.
  engine::FieldValue Field(const char* name) const {
    return engine::TypeOf<JsVehicleController>().FindField(name)->get(*vehicle);
  }
  int Gear() const { return std::get<int>(Field("currentGear")); }
  bool Started() const { return std::get<bool>(Field("hasStartedMoving")); }
  // Measures the front left wheel through the vehicle's own formula. The radius passed here has to
  // match that of the rig's wheels.
  float WheelSpeed() const { return JsVehicleController::WheelSpeed(0.3f, wheels[0]->Rpm()); }
  // Gears count from one and the vector from zero; the gear must lie between 1 and the number of
  // ratios.
  float Ratio(int gear) const { return vehicle->gearRatios[static_cast<std::size_t>(gear - 1)]; }
  void Key(const char* key, bool down) { engine.GetInput().SetKey(key, down); }
  // Gives 0 to 4. The vehicle switches its four dust systems together, so the tests look for
  // either end of that range.
  int DustPlaying() const {
    int n = 0;
    for (auto* d : dust) n += d->IsPlaying() ? 1 : 0;
    return n;
  }

  JSInputController* input = nullptr;
  test_support::DrivingButtons buttons{};
  GameObject* chassis = nullptr;
  engine::Rigidbody* body = nullptr;
  std::array<WheelCollider*, 4> wheels{};
  std::array<GameObject*, 4> meshes{};
  std::array<ParticleSystem*, 4> dust{};
  AudioSource* loopSound = nullptr;
  AudioSource* startSound = nullptr;
  AudioSource* noteSound = nullptr;
  JsVehicleController* vehicle = nullptr;
};

TEST_F(VehicleDrive, FullThrottleShiftsUpOneGearAtATimeAndTheShiftStepDrivesOnTheNewRatio) {
  Build();
  vehicle->enable4x4 = true;  // the rear wheels show the geared torque between frames
  EXPECT_EQ(std::get<engine::Object*>(Field("mobileInputController")), input);
  EXPECT_EQ(std::get<engine::Object*>(Field("rb")), body);
  Key("W", true);
  // One step lets the pressed key reach the vehicle before the decisions are compared.
  Steps(1);
  bool topGearPastTheLimit = false;
  std::vector<int> shiftsAt;
  for (int step = 0; step < 400; ++step) {
    // The gearbox decides on the rpm the previous step left behind, so the rpm has to be read
    // before the step runs.
    const float rpm = wheels[0]->Rpm();
    const int before = Gear();
    Steps(1);
    const int after = Gear();
    // Under full throttle a step may keep the gear or raise it by one; a drop or a jump of two
    // ends the test.
    ASSERT_TRUE(after == before || after == before + 1) << "step " << step;
    if (after > before) {
      // Both directions are checked: a shift happens only past the threshold, and the branch below
      // shows that no step past it goes without one.
      EXPECT_GT(rpm * Ratio(before), kThreshold) << "step " << step;
      shiftsAt.push_back(step);
    } else if (before < 3) {
      EXPECT_LE(rpm * Ratio(before), kThreshold) << "step " << step;
    } else {
      // Records that the top gear really went beyond the threshold, so holding gear 3 was put to
      // the test and not just never asked for.
      topGearPastTheLimit = topGearPastTheLimit || rpm * Ratio(3) > kThreshold;
    }
    // The torque uses the gear after the shift: 50 x 3 = 150 in gear 1, 100 in gear 2 and 75 in
    // gear 3. A step that shifts already drives on the new ratio.
    for (std::size_t i : {2u, 3u}) EXPECT_EQ(wheels[i]->motorTorque, kMotorForce * Ratio(after)) << "step " << step;
  }
  EXPECT_EQ(shiftsAt.size(), 2u);
  EXPECT_EQ(Gear(), 3);
  EXPECT_TRUE(topGearPastTheLimit);
  EXPECT_GT(glm::dot(body->Velocity(), chassis->GetTransform().Forward()), 5.0f);
  // The frame stage leaves the ungeared value on the front wheels until the next physics step.
  EXPECT_EQ(wheels[0]->motorTorque, kMotorForce);
}

TEST_F(VehicleDrive, OffThrottleTheGearHoldsThenBrakingToRestDropsAGearPerStepWithDustWhileSliding) {
  Build();
  Key("W", true);
  // Four seconds of full throttle are enough to reach the top gear, which the next line confirms
  // before the test goes on.
  Seconds(4.0);
  ASSERT_EQ(Gear(), 3);
  Key("W", false);
  Steps(2);  // the input drops in the first frame, the physics step reads it in the second
  EXPECT_EQ(wheels[0]->motorTorque, 0.0f);
  Seconds(0.5);
  // Coasting takes the rpm down, but a gear is dropped only once the speed falls below the stop
  // speed.
  EXPECT_EQ(Gear(), 3);
  EXPECT_GT(WheelSpeed(), 1.0f);

  Key("Space", true);
  Steps(1);
  for (auto* w : wheels) EXPECT_EQ(w->brakeTorque, 500.0f);
  // Gears after the first three steps that began below the stop speed. From gear 3 one drop per
  // step gives 2, then 1, and then 1 again because there is no lower gear.
  std::vector<int> gearsOnceSlow;
  bool lockedWhileMoving = false;
  for (int step = 0; step < 200; ++step) {
    // Taken before the step, because this is the speed the step decides on.
    const float v = WheelSpeed();
    const int before = Gear();
    Steps(1);
    if (v >= 1.0f) {
      EXPECT_EQ(Gear(), before) << "step " << step;
    } else if (gearsOnceSlow.size() < 3) {
      gearsOnceSlow.push_back(Gear());
    }
    bool allLocked = true;
    // The same rule as IsLocked with the brake held: on the ground and slower than 1 rpm either
    // way.
    for (auto* w : wheels) allLocked = allLocked && w->IsGrounded() && std::fabs(w->Rpm()) < 1.0f;
    // Asking for 0.5 keeps well clear of the 0.1 at which braking stops raising dust, so a body
    // near that limit cannot blur the result.
    if (allLocked && glm::length(body->Velocity()) > 0.5f) {
      lockedWhileMoving = true;
      EXPECT_EQ(DustPlaying(), 4) << "step " << step;
    }
  }
  // Without this, a run in which the wheels never locked while moving would pass with no dust
  // checked at all.
  EXPECT_TRUE(lockedWhileMoving);
  EXPECT_EQ(gearsOnceSlow, (std::vector<int>{2, 1, 1}));
  // Held at rest: braking raises no dust.
  EXPECT_LT(glm::length(body->Velocity()), 0.1f);
  EXPECT_EQ(DustPlaying(), 0);

  Key("Space", false);
  Steps(1);
  for (auto* w : wheels) EXPECT_EQ(w->brakeTorque, 0.0f);
}

TEST_F(VehicleDrive, ReversingNeverShiftsUpAndPitchesAsForwardsWithTheRearWheelsIdleIn2x4) {
  Build();
  Key("W", true);
  Seconds(4.0);
  ASSERT_EQ(Gear(), 3);
  Key("W", false);
  // The reverse key goes down while the quad still rolls forwards in gear 3, so the run covers
  // slowing, stopping and rolling back.
  Key("S", true);
  float lowest = 0.0f;
  for (int step = 0; step < 400; ++step) {
    const int before = Gear();
    Steps(1);
    // Backward rpm is negative and cannot pass the threshold, so the gear may only hold or fall.
    ASSERT_LE(Gear(), before) << "step " << step;
    // Build leaves enable4x4 at its default, so only the front axle is driven.
    EXPECT_EQ(wheels[2]->motorTorque, 0.0f);
    EXPECT_EQ(wheels[3]->motorTorque, 0.0f);
    lowest = std::min(lowest, WheelSpeed());
  }
  EXPECT_EQ(Gear(), 1);
  EXPECT_LT(lowest, -5.0f);
  EXPECT_LT(glm::dot(body->Velocity(), chassis->GetTransform().Forward()), -1.0f);
  // Coasting backwards the pitch settles on the target of the speed's magnitude.
  Key("S", false);
  // The pitch moves towards its target over several steps, so it needs time to catch up before the
  // comparison.
  Seconds(1.0);
  EXPECT_LT(WheelSpeed(), -5.0f);
  // The speed is negative here. Turning its sign shows that the pitch depends on the magnitude
  // alone.
  EXPECT_NEAR(loopSound->Pitch(), JsVehicleController::TargetPitch(-WheelSpeed()), 0.005f);
}

TEST_F(VehicleDrive, TheStartSoundPlaysOnceAtTheFirstForwardMovementAndTheLoopTwoSecondsLater) {
  Build();
  EXPECT_NEAR(loopSound->Pitch(), 0.5f, 0.01f);  // idling from the first steps
  Key("S", true);
  Seconds(1.0);
  Key("S", false);
  // Brings the quad to rest first, so that the movement found below comes from the forward drive.
  Key("Space", true);
  Seconds(2.0);
  Key("Space", false);
  EXPECT_FALSE(Started()) << "rolling back is not a start";
  EXPECT_FALSE(startSound->IsPlaying());

  Key("W", true);
  int steps = 0;
  // Stepping one at a time finds the very step in which the vehicle starts. The limit ends the
  // loop if it never does, and the ASSERT after it reports that.
  while (!Started() && steps < 200) {
    Steps(1);
    ++steps;
  }
  ASSERT_TRUE(Started());
  EXPECT_GT(WheelSpeed(), 0.1f);
  EXPECT_TRUE(startSound->IsPlaying());
  EXPECT_FALSE(loopSound->IsPlaying());
  // 1.98 s stays just short of the two-second delay, and the two steps after the next check carry
  // it past. Together they hold the delay to a narrow window.
  Seconds(1.98);
  EXPECT_FALSE(loopSound->IsPlaying());
  Steps(2);
  EXPECT_TRUE(loopSound->IsPlaying());
  EXPECT_TRUE(noteSound->IsPlaying()) << "the note comes in with the loop";

  // Stop and drive off again: the start sound, long over, never comes back.
  Key("W", false);
  Key("Space", true);
  Seconds(3.0);
  Key("Space", false);
  Key("W", true);
  // The start clip lasts only half a second, so one check at the end could miss a replay that had
  // already finished.
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    ASSERT_FALSE(startSound->IsPlaying()) << "step " << step;
  }
  EXPECT_TRUE(Started());
}

TEST_F(VehicleDrive, TheEngineNoteRisesWithinAGearAndFallsAtEachUpShift) {
  Build();
  Key("W", true);
  std::vector<float> pitch;
  std::vector<int> shifts;  // indexes into pitch of the first step in the new gear
  for (int step = 0; step < 400; ++step) {
    const int before = Gear();
    Steps(1);
    // The sample of this step is added on the next line, so the size now is the index it will get.
    if (Gear() > before) shifts.push_back(static_cast<int>(pitch.size()));
    pitch.push_back(noteSound->Pitch());
  }
  ASSERT_EQ(shifts.size(), 2u);
  for (int at : shifts) {
    SCOPED_TRACE("shift at step " + std::to_string(at));
    // Keeps the look back ten samples inside the vector.
    ASSERT_GE(at, 10);
    EXPECT_GT(pitch[at - 1], pitch[at - 10]) << "rising towards the shift";
    // At the shift point the target pitch is 1.8. Going from ratio 3 to 2 takes it to 0.6 + 1.2 x
    // 2 / 3 = 1.4, and from 2 to 1.5 it goes to 1.5. The rpm climbs again during the ten steps, so
    // the check asks for 0.2 and not the full drop.
    EXPECT_GT(pitch[at - 1] - pitch[at + 10], 0.2f) << "the shift is heard as a drop";
  }
}

TEST_F(VehicleDrive, WithoutAnInputControllerTheStepDrivesNothingAndOnlySpaceBrakes) {
  Build(false);
  vehicle->enable4x4 = true;
  EXPECT_EQ(std::get<engine::Object*>(Field("mobileInputController")), nullptr);
  Key("W", true);
  Seconds(2.0);
  // The quad stays put because each physics step replaces the front torque written by the frame
  // stage.
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_EQ(wheels[2]->motorTorque, 0.0f);
  // The frame stage still reads the axis.
  EXPECT_EQ(wheels[0]->motorTorque, engine.GetInput().GetAxis("Vertical") * kMotorForce);
  EXPECT_GT(wheels[0]->motorTorque, 0.0f);
  EXPECT_EQ(Gear(), 1);
  // The brake key is read from the keyboard directly, so braking works without a controller.
  Key("Space", true);
  Steps(1);
  for (auto* w : wheels) EXPECT_EQ(w->brakeTorque, 500.0f);
}

TEST_F(VehicleDrive, TheBrakeButtonBrakesTheListedWheelsOnly) {
  Build();
  vehicle->wheelCollidersBrake = {wheels[2], wheels[3]};
  // Differs from the default of 500 seen in the other tests, so a fixed brake value would be
  // noticed.
  vehicle->brakeForce = 320.0f;
  input->brakeButton->OnPointerDown();
  Steps(1);
  // The front wheels left the brake list above, so they keep rolling freely.
  EXPECT_EQ(wheels[0]->brakeTorque, 0.0f);
  EXPECT_EQ(wheels[1]->brakeTorque, 0.0f);
  EXPECT_EQ(wheels[2]->brakeTorque, 320.0f);
  EXPECT_EQ(wheels[3]->brakeTorque, 320.0f);
  input->brakeButton->OnPointerUp();
  Steps(1);
  EXPECT_EQ(wheels[2]->brakeTorque, 0.0f);
}

TEST_F(VehicleDrive, WithoutGearRatiosTheQuadStaysInGearOneAndIsNotDriven) {
  Build();
  // With no ratios the current ratio is 0, so the torque is 50 x 0 = 0 even at full throttle, and
  // the quad never moves enough to count as started.
  vehicle->gearRatios.clear();
  vehicle->enable4x4 = true;
  Key("W", true);
  Seconds(2.0);
  EXPECT_EQ(Gear(), 1);
  EXPECT_EQ(wheels[2]->motorTorque, 0.0f);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_FALSE(Started());
}

TEST_F(VehicleDrive, WheelMeshesFollowTheirCollidersWithTheRightSideTurnedAndTheMarkerSetsTheCentreOfMass) {
  Build();
  auto& extra = engine.CreateObject("ExtraWheel", chassis);
  extra.GetTransform().SetLocalPosition({0.55f, -0.1f, -0.2f});
  auto& extraCollider = extra.AddComponent<WheelCollider>(physics_test::RigWheel());
  auto& extraMesh = engine.CreateObject("ExtraMesh", chassis);
  auto& orphanMesh = engine.CreateObject("OrphanMesh");
  orphanMesh.GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
  // A wheel outside the basic four, placed on the right side, which lets the test see that the
  // half turn applies to extra wheels too.
  vehicle->ExtrarearRightWheelTwo = &extraCollider;
  vehicle->ExtrarearRightWheelTransformTwo = &extraMesh;
  vehicle->ExtrafrontLeftWheelTransform = &orphanMesh;  // no collider: the wheel does not exist
  auto& marker = engine.CreateObject("CenterOfMass", chassis);
  marker.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.25f});
  vehicle->centerOfMassObject = &marker;

  Key("A", true);
  Key("W", true);
  Seconds(1.0);
  // Right-side meshes are turned by 180 degrees about the vertical axis relative to their
  // collider's pose.
  const glm::quat halfTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  auto expectOnPose = [&](const WheelCollider& w, const GameObject& mesh, bool flipped) {
    glm::vec3 position;
    glm::quat rotation;
    w.GetWorldPose(position, rotation);
    EXPECT_LT(glm::distance(mesh.GetTransform().Position(), position), 1e-4f);
    const glm::quat expected = flipped ? rotation * halfTurn : rotation;
    // A quaternion and its negative mean the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(mesh.GetTransform().Rotation(), expected)), 1.0f, 1e-4f);
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Odd indexes are the right-hand wheels in the order of the mounts.
    expectOnPose(*wheels[i], *meshes[i], i % 2 == 1);
  }
  expectOnPose(extraCollider, extraMesh, true);
  // The mesh keeps the position the test gave it, because a mesh without a collider is skipped.
  EXPECT_EQ(orphanMesh.GetTransform().Position(), glm::vec3(5.0f, 5.0f, 5.0f));
  // Steered full left by 30°, the front axle turns against the chassis; the rear one does not.
  const glm::quat toChassis = glm::inverse(chassis->GetTransform().Rotation());
  // The wheel spins about its own x axis, so that axis shows the steering alone. In the chassis
  // frame a turn of 30 degrees to the left gives it a z part of sin 30 = 0.5, whatever the spin.
  EXPECT_NEAR((toChassis * meshes[0]->GetTransform().Rotation() * glm::vec3(1, 0, 0)).z, 0.5f, 0.01f);
  EXPECT_NEAR((toChassis * meshes[2]->GetTransform().Rotation() * glm::vec3(1, 0, 0)).z, 0.0f, 0.01f);

  EXPECT_LT(glm::distance(body->CenterOfMass(), glm::vec3(0.0f, -0.3f, 0.25f)), 1e-4f);
  // Moving the marker while the quad runs shows that the centre of mass is taken from it again in
  // later steps, not just once at the start.
  marker.GetTransform().SetLocalPosition({0.1f, -0.2f, -0.1f});
  Steps(1);
  EXPECT_LT(glm::distance(body->CenterOfMass(), glm::vec3(0.1f, -0.2f, -0.1f)), 1e-4f);
}

TEST_F(VehicleDrive, WheelspinAndSideSlideOnIceRaiseDustAtAllFourWheelsTogether) {
  Build(true, 0.3f);
  // Counts the wheels that slide by the vehicle's own rule: on the ground with forward or sideways
  // slip above 0.1. Slip is compared with its sign, so negative values do not count.
  auto sliding = [&] {
    int n = 0;
    for (auto* w : wheels) {
      engine::WheelHit hit;
      if (w->GetGroundHit(hit) && (hit.forwardSlip > 0.1f || hit.sidewaysSlip > 0.1f)) ++n;
    }
    return n;
  };
  EXPECT_EQ(DustPlaying(), 0);
  // Only the front wheels are driven: they spin up while the rear ones roll. A step decides on
  // the contacts that the step before it left.
  Key("W", true);
  Steps(3);
  // Makes sure there is slip before the next step is asked to answer it with dust.
  ASSERT_GT(sliding(), 0);
  Steps(1);
  EXPECT_EQ(DustPlaying(), 4);

  Seconds(3.0);
  Key("W", false);
  // Steering at speed without throttle turns the front wheels across the direction of travel, so
  // the slip here is sideways and not from drive.
  Key("D", true);
  int slideSteps = 0;
  for (int step = 0; step < 100; ++step) {
    // Taken before the step, since the step reacts to the contacts left by the one before.
    const int before = sliding();
    Steps(1);
    if (before > 0) {
      ++slideSteps;
      EXPECT_EQ(DustPlaying(), 4) << "step " << step;
    }
  }
  // Shows that the loop met at least one sliding step, so its dust check was not skipped
  // throughout.
  EXPECT_GT(slideSteps, 0);
  Key("D", false);
  Key("Space", true);
  // On ice the quad needs this long to come to rest; only then do both the sliding and the dust
  // caused by braking end.
  Seconds(6.0);
  EXPECT_EQ(sliding(), 0);
  EXPECT_EQ(DustPlaying(), 0);
}

TEST_F(VehicleDrive, OneFrontWheelSpinningAloneOnAnIcePatchRaisesAllFourDusts) {
  Build();
  auto& patch = engine.CreateObject("IcePatch");
  // The strip lies under the left wheels at x = -0.55 and clear of the right ones at 0.55. The
  // rear left wheel stands on it too, but it is not driven and so does not spin up.
  patch.GetTransform().SetPosition({-0.75f, -0.045f, 0.0f});
  engine::ColliderSettings ice;
  ice.grip = 0.1f;
  patch.AddComponent<engine::Collider>(engine::BoxShape{{0.8f, 0.1f, 20.0f}}, ice);
  // Lets the left wheels settle on the strip, which stands slightly above the floor, before dust
  // is checked.
  Steps(10);
  EXPECT_EQ(DustPlaying(), 0);
  Key("W", true);
  int aloneSteps = 0;
  for (int step = 0; step < 50; ++step) {
    engine::WheelHit hits[4];
    bool alone = true;
    for (std::size_t i = 0; i < 4; ++i) {
      // A wheel off the ground would leave its hit without a meaningful slip, so the test stops
      // there.
      ASSERT_TRUE(wheels[i]->GetGroundHit(hits[i]));
      const bool slides = hits[i].forwardSlip > 0.1f || hits[i].sidewaysSlip > 0.1f;
      // Stays true only if wheel 0 slides and the other three do not.
      alone = alone && slides == (i == 0);
    }
    Steps(1);
    // Only steps that began with one wheel sliding alone are judged; they show that a single wheel
    // is enough to start all four dust systems.
    if (alone) {
      ++aloneSteps;
      EXPECT_EQ(DustPlaying(), 4) << "step " << step;
    }
  }
  EXPECT_GT(aloneSteps, 0);
}

TEST_F(VehicleDrive, ScriptsSeeEveryFieldAndRunTheWheelPoseUpdateByName) {
  Build();
  const auto& type = engine::TypeOf<JsVehicleController>();
  // Scripts look fields up by these exact names, odd spellings included, so renaming one breaks
  // them even though the C++ code still compiles.
  for (const char* name : {"motorForce",
                           "maxSteerAngle",
                           "frontLeftWheel",
                           "frontRightWheel",
                           "rearLeftWheel",
                           "rearRightWheel",
                           "frontLeftWheelTransform",
                           "frontRightWheelTransform",
                           "rearLeftWheelTransform",
                           "rearRightWheelTransform",
                           "centerOfMassObject",
                           "rb",
                           "wheelCollidersBrake",
                           "brakeForce",
                           "shiftThreshold",
                           "currentGear",
                           "enable4x4",
                           "stopSpeedThreshold",
                           "frontLeftDustParticleSystem",
                           "frontRightDustParticleSystem",
                           "rearLeftDustParticleSystem",
                           "rearRightDustParticleSystem",
                           "mobileInputController",
                           "engineAudioSource",
                           "engineStartAudioSource",
                           "engineNoteAudioSource",
                           "hasStartedMoving",
                           "ExtrafrontLeftWheel",
                           "ExtrafrontRightWheel",
                           "ExtrarearLeftWheel",
                           "ExtrarearRightWheel",
                           "ExtrarearLeftWheelTwo",
                           "ExtrarearRightWheelTwo",
                           "ExtrafrontLeftWheelTransform",
                           "ExtrafrontRightWheelTransform",
                           "ExtrarearLeftWheelTransform",
                           "ExtrarearRightWheelTransform",
                           "ExtrarearLeftWheelTransformTwo",
                           "ExtrarearRightWheelTransformTwo"})
    EXPECT_NE(type.FindField(name), nullptr) << name;
  EXPECT_EQ(std::get<float>(Field("motorForce")), 50.0f);
  EXPECT_EQ(std::get<float>(Field("stopSpeedThreshold")), 1.0f);
  // Scripts see the wheel list as plain object pointers; its size shows that all four entries come
  // across.
  EXPECT_EQ(std::get<std::vector<engine::Object*>>(Field("wheelCollidersBrake")).size(), 4u);

  // Puts the mesh far from its wheel, so that finding it back in place proves the operation did
  // the work.
  meshes[0]->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
  // Called by name with no frame or step run in between, because the regular update would put the
  // mesh back as well and hide an operation that did nothing.
  engine.RunBetweenFrames([&] { type.FindOperation("UpdateWheelPoses")->invoke(*vehicle, 0); });
  glm::vec3 position;
  glm::quat rotation;
  wheels[0]->GetWorldPose(position, rotation);
  EXPECT_LT(glm::distance(meshes[0]->GetTransform().Position(), position), 1e-5f);
}

}  // namespace
