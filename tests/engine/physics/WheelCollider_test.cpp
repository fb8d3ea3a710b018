// The wheel collider on a four-wheel rig in the real Bullet world: it rests on its springs,
// drives, brakes to a stop and holds, climbs a slope, drifts on low grip, lands a jump, rolls
// over when a landing throws one side up, and holds its roll with an anti-roll bar.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsTest.h"
#include "tests/engine/physics/TestRig.h"

namespace {

using engine::BoxShape;
using engine::Collider;
using engine::ColliderSettings;
using engine::GameObject;
using engine::HeightfieldShape;
using engine::MeshShape;
using engine::WheelFrictionCurve;
using engine::WheelHit;
using physics_test::BuildRig;
using physics_test::PhysicsTest;
using physics_test::Rig;
using physics_test::RigWheel;

constexpr float kWeightPerWheel = 250.0f * 9.81f / 4.0f;  ///< N

class Wheels : public PhysicsTest {
 protected:
  /// A wedge under the rig's path at Z: up RISE metres over LENGTH, then a sheer drop. It
  /// spans the X range [LEFT, RIGHT] (the rig's wheels sit at x ±0.55).
  GameObject& Kicker(float z, float rise, float length, float left, float right) {
    auto& ramp = engine.CreateObject("Kicker");
    ramp.GetTransform().SetPosition({0.0f, 0.0f, z});
    MeshShape mesh{{{left, 0, 0},
                    {right, 0, 0},
                    {right, rise, length},
                    {left, rise, length},
                    {left, 0, length},
                    {right, 0, length}},
                   {0, 2, 1, 0, 3, 2, 4, 2, 3, 4, 5, 2}};
    ramp.AddComponent<Collider>(mesh);
    return ramp;
  }
  /// The rig on a long flat floor of E of its own, brought from rest to 12 m/s on half throttle.
  static Rig RollingAtTwelve(engine::Engine& e) {
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Collider>(BoxShape{{50.0f, 1.0f, 400.0f}});
    Rig rig = BuildRig(e, {0.0f, 0.6f, -150.0f});
    rig.driver->throttle = 0.5f;
    while (rig.ForwardSpeed() < 12.0f) e.Tick(kStep);
    return rig;
  }
  /// Gives the rig's front wheels TORQUE (N·m) of engine braking.
  static void EngineBraking(Rig& rig, float torque) {
    for (int i = 0; i < 2; ++i) {
      engine::WheelSettings s = rig.wheels[i]->Settings();
      s.engineBraking = torque;
      rig.wheels[i]->SetSettings(s);
    }
  }
  /// Runs FN after each of N steps.
  void EachStep(int n, const std::function<void()>& fn) {
    for (int i = 0; i < n; ++i) {
      Steps(1);
      fn();
    }
  }
};

TEST_F(Wheels, AtRestEachWheelCarriesItsShareAtTheTargetPosition) {
  for (float target : {0.2f, 0.5f, 0.8f}) {
    SCOPED_TRACE("target position " + std::to_string(target));
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Collider>(BoxShape{{50.0f, 1.0f, 50.0f}});
    engine::WheelSettings wheel = RigWheel();
    wheel.suspension.targetPosition = target;
    Rig rig = BuildRig(e, {0.0f, 0.8f, 0.0f}, 0.0f, wheel);
    for (int i = 0; i < 150; ++i) e.Tick(kStep);
    for (auto* w : rig.wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->GetGroundHit(hit));
      EXPECT_EQ(&hit.collider->Owner(), &floor);
      EXPECT_NEAR(w->Extension(), target * 0.3f, 0.005f);
      EXPECT_NEAR(hit.force, kWeightPerWheel, 0.05f * kWeightPerWheel);
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
      EXPECT_NEAR(w->SprungMass(), 62.5f, 1e-3f);
      EXPECT_LT(std::fabs(w->Rpm()), 1.0f);
    }
    // Ground, tyre radius, the extension and the mount 0.1 m below the chassis centre.
    EXPECT_NEAR(PositionOf(*rig.chassis).y, 0.3f + target * 0.3f + 0.1f, 0.01f);
    EXPECT_LT(rig.Speed(), 0.02f);
    EXPECT_EQ(engine::PhysicsWorld::Of(e).Counts().wheels, 4);
    rig.chassis->SetActive(false);
    EXPECT_EQ(engine::PhysicsWorld::Of(e).Counts().wheels, 0);
  }
}

TEST_F(Wheels, MotorTorqueDrivesForwardAndBackOnRollingWheels) {
  Floor();
  for (float throttle : {0.5f, -0.5f}) {
    SCOPED_TRACE(throttle > 0 ? "forward" : "reverse");
    Rig rig = BuildRig(engine, {throttle > 0 ? 0.0f : 10.0f, 0.6f, 0.0f});
    Seconds(1.0);
    rig.driver->throttle = throttle;
    Seconds(3.0);
    // 4 × 60 N·m at 0.3 m push 800 N; it moves the 250 kg body and spins up the four wheels
    // (each ½ · 15 kg · 0.3² = 0.675 kg·m², as 0.675 / 0.3² = 7.5 kg more): 2.86 m/s².
    const float acceleration = 800.0f / (250.0f + 4 * 7.5f);
    EXPECT_NEAR(rig.ForwardSpeed(), 3.0f * acceleration * (throttle > 0 ? 1.0f : -1.0f), 0.05f);
    EXPECT_NEAR(PositionOf(*rig.chassis).x, throttle > 0 ? 0.0f : 10.0f, 0.2f);
    EXPECT_TRUE(rig.Upright());
    for (auto* w : rig.wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->GetGroundHit(hit));
      // Rolling, not spinning: the tread moves with the ground.
      EXPECT_NEAR(w->Rpm() * 2.0f * 3.14159265f / 60.0f * 0.3f, rig.ForwardSpeed(),
                  0.02f * std::fabs(rig.ForwardSpeed()));
      EXPECT_LT(std::fabs(hit.forwardSlip), 0.05f);
      EXPECT_NEAR(glm::dot(hit.forwardDir, rig.chassis->GetTransform().Forward()), 1.0f, 1e-3f);
    }
    engine.Destroy(*rig.chassis);
  }
}

TEST_F(Wheels, SteeringRightTurnsRightAndTurnsTheWheelsPose) {
  Floor();
  Rig rig = BuildRig(engine, {0.0f, 0.6f, 0.0f});
  Seconds(1.0);
  rig.driver->steer = 1.0f;
  rig.driver->throttle = 0.3f;
  Steps(1);
  glm::vec3 position;
  glm::quat rotation;
  rig.wheels[0]->GetWorldPose(position, rotation);
  glm::vec3 mount = rig.wheels[0]->Owner().GetTransform().Position();
  EXPECT_NEAR(glm::distance(position, mount - rig.chassis->GetTransform().Up() * rig.wheels[0]->Extension()), 0.0f,
              1e-5f);
  // Steered 25° to the right: the wheel's forward leans to +x by sin 25°.
  glm::vec3 heading = rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(std::atan2(heading.x, std::hypot(heading.y, heading.z)), glm::radians(25.0f), 0.01f);
  rig.wheels[2]->GetWorldPose(position, rotation);
  EXPECT_NEAR((rotation * glm::vec3(1, 0, 0)).z, 0.0f, 1e-3f);

  // The spin turns the pose by the distance rolled over the radius.
  rig.wheels[2]->GetWorldPose(position, rotation);
  glm::quat before = glm::inverse(rig.wheels[2]->Owner().GetTransform().Rotation()) * rotation;
  Steps(1);
  rig.wheels[2]->GetWorldPose(position, rotation);
  glm::quat after = glm::inverse(rig.wheels[2]->Owner().GetTransform().Rotation()) * rotation;
  float turned = glm::angle(glm::inverse(before) * after);
  EXPECT_NEAR(turned, rig.wheels[2]->Rpm() * 2.0f * 3.14159265f / 60.0f * static_cast<float>(kStep), 1e-3f);

  Seconds(3.0);
  EXPECT_GT(PositionOf(*rig.chassis).x, 2.0f);
  EXPECT_GT(rig.chassis->GetTransform().Forward().x, 0.5f);
}

TEST_F(Wheels, TyreForcesActingHigherOrAnAntiRollBarRollTheBodyLessInATurn) {
  // The same steady right turn with the tyre forces at the ground and no bar, then each way
  // of holding the roll, each alone.
  const struct {
    const char* name;
    float forceHeight;  ///< metres
    float antiRoll;     ///< N/m
  } cases[] = {{"plain", 0.0f, 0.0f}, {"forces 0.3 m up", 0.3f, 0.0f}, {"a stiff anti-roll bar", 0.0f, 30000.0f}};
  float roll[3] = {};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].name);
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Collider>(BoxShape{{400.0f, 1.0f, 400.0f}});
    engine::WheelSettings wheel = RigWheel();
    wheel.forceAppPointDistance = cases[k].forceHeight;
    wheel.antiRoll = cases[k].antiRoll;
    Rig rig = BuildRig(e, {0.0f, 0.6f, 0.0f}, 0.0f, wheel);
    rig.driver->throttle = 0.3f;
    rig.driver->steer = 0.5f;
    for (int i = 0; i < 250; ++i) e.Tick(kStep);
    // A right turn leans the body out to the left, so the world's up, seen from the body, tips to its +x.
    glm::vec3 up = glm::inverse(rig.chassis->GetTransform().Rotation()) * glm::vec3(0, 1, 0);
    roll[k] = up.x;
    EXPECT_GT(rig.Speed(), 4.0f);
  }
  EXPECT_GT(roll[0], 0.01f) << roll[0];
  EXPECT_LT(roll[1], 0.5f * roll[0]) << roll[1];
  EXPECT_LT(roll[2], 0.5f * roll[0]) << roll[2];
  EXPECT_GT(roll[2], 0.0f) << "a bar stiffens the roll; it does not turn it round";
}

TEST_F(Wheels, AnAntiRollBarStiffensItsAxleInRollAndTakesMoreOfTheLoadTransfer) {
  // Parked across a 15° slope: the weight's pull down the slope moves load from the uphill
  // wheels to the downhill ones. A bar on the front axle alone lets the body lean less on its
  // springs and moves more of that transfer onto the front; the total stays what the slope
  // asks. A bar tying each wheel to the one behind it would twist not at all here.
  struct Result {
    float front, rear;  ///< N, downhill minus uphill load on each axle
    float lean;         ///< the body's right axis against the floor's normal: sin of its lean
  };
  auto park = [](float antiRoll) {
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    const glm::quat tilt = glm::angleAxis(glm::radians(-15.0f), glm::vec3(0, 0, 1));
    floor.GetTransform().SetRotation(tilt);
    floor.GetTransform().SetPosition(tilt * glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<Collider>(BoxShape{{50.0f, 1.0f, 50.0f}});
    Rig rig = BuildRig(e, tilt * glm::vec3(0.0f, 0.7f, 0.0f), 0.0f);
    rig.chassis->GetTransform().SetRotation(tilt);
    for (int w = 0; w < 2; ++w) {
      engine::WheelSettings front = rig.wheels[static_cast<std::size_t>(w)]->Settings();
      front.antiRoll = antiRoll;
      rig.wheels[static_cast<std::size_t>(w)]->SetSettings(front);
    }
    rig.driver->brake = 1.0f;
    for (int i = 0; i < 200; ++i) e.Tick(kStep);
    float load[4] = {};
    for (int w = 0; w < 4; ++w) {
      WheelHit hit;
      EXPECT_TRUE(rig.wheels[static_cast<std::size_t>(w)]->GetGroundHit(hit));
      load[w] = hit.force;
    }
    // The floor falls towards +x: the right wheels are the downhill ones.
    return Result{load[1] - load[0], load[3] - load[2],
                  glm::dot(rig.chassis->GetTransform().Right(), tilt * glm::vec3(0, 1, 0))};
  };
  const Result plain = park(0.0f), barred = park(20000.0f);
  EXPECT_GT(plain.rear, 100.0f);
  EXPECT_GT(barred.front, plain.front + 100.0f);
  EXPECT_LT(barred.rear, plain.rear - 100.0f);
  EXPECT_NEAR(barred.front + barred.rear, plain.front + plain.rear, 0.1f * (plain.front + plain.rear));
  EXPECT_LT(std::fabs(barred.lean), 0.7f * std::fabs(plain.lean));
}

TEST_F(Wheels, BrakesToAStopAndStaysStopped) {
  // A brake that locks the wheels slides at the curve's asymptote; one just short of locking
  // keeps the tyres at their peak grip and stops sooner, as a real tyre does.
  struct Case {
    const char* name;
    float brake;
    bool locks;
  };
  const Case cases[] = {{"locking brake", 1.0f, true}, {"brake short of locking", 0.3f, false}};
  float stoppingDistance[2] = {};
  for (int k = 0; k < 2; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Rig rig = RollingAtTwelve(e);
    rig.driver->throttle = 0.0f;
    rig.driver->brake = c.brake;
    float start = PositionOf(*rig.chassis).z;
    for (int i = 0; i < 10; ++i) e.Tick(kStep);
    for (auto* w : rig.wheels) EXPECT_EQ(w->Rpm() == 0.0f, c.locks);
    for (int i = 0; i < 250; ++i) e.Tick(kStep);
    stoppingDistance[k] = PositionOf(*rig.chassis).z - start;
    EXPECT_LT(rig.Speed(), 0.01f);
    // Sliding at the asymptote's 0.5 g from 12 m/s takes 14.7 m; nothing stops it harder than 1 g.
    EXPECT_GT(stoppingDistance[k], 7.0f);
    EXPECT_LT(stoppingDistance[k], 16.0f);
    // Held by the brake, it does not creep.
    float held = PositionOf(*rig.chassis).z;
    for (int i = 0; i < 100; ++i) e.Tick(kStep);
    EXPECT_NEAR(PositionOf(*rig.chassis).z, held, 1e-3f);
    EXPECT_TRUE(rig.Upright());
  }
  EXPECT_LT(stoppingDistance[1], stoppingDistance[0]);
}

TEST_F(Wheels, ClimbsAModerateSlopeAndTheBrakeHoldsItThere) {
  // Heightfield terrain: flat for 20 m, then 15° up for 40 m.
  const float rise = std::tan(glm::radians(15.0f));
  HeightfieldShape field{21, 81, {40.0f, 80.0f}, {}};
  for (int z = 0; z < 81; ++z)
    for (int x = 0; x < 21; ++x) field.heights.push_back(z < 20 ? 0.0f : (std::min(z, 60) - 20) * rise);
  auto& terrain = engine.CreateObject("Terrain");
  terrain.GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
  terrain.AddComponent<Collider>(field);
  Rig rig = BuildRig(engine, {0.0f, 0.6f, 5.0f});
  Seconds(1.0);

  rig.driver->throttle = 1.0f;
  while (PositionOf(*rig.chassis).z < 40.0f && World().StepCount() < 500) Steps(1);
  EXPECT_LT(World().StepCount(), 400u);
  EXPECT_GT(PositionOf(*rig.chassis).y, 20.0f * rise);
  EXPECT_GT(rig.ForwardSpeed(), 8.0f);

  rig.driver->throttle = 0.0f;
  rig.driver->brake = 1.0f;
  Seconds(3.0);
  float held = PositionOf(*rig.chassis).z;
  EXPECT_LT(held, 60.0f);
  Seconds(2.0);
  EXPECT_NEAR(PositionOf(*rig.chassis).z, held, 1e-3f);

  // What held it was the brake: let go, it rolls back.
  rig.driver->brake = 0.0f;
  Seconds(1.0);
  EXPECT_LT(rig.ForwardSpeed(), -1.5f);
}

TEST_F(Wheels, EngineBrakingSlowsADrivenWheelOnlyOffTheMotorAndHoldsItOnGentleGround) {
  // N·m on each front wheel; 2 · 40 N·m / 0.3 m on 250 kg and the wheels' spin (~30 kg) is ~0.95 m/s².
  constexpr float kEngineBraking = 40.0f;
  const struct {
    const char* name;
    float engineBraking;      ///< N·m on each front wheel
    float throttle;           ///< held while coasting
    float lowLoss, highLoss;  ///< m/s lost in the second second of coasting from 12 m/s
  } cases[] = {
      {"free rolling", 0.0f, 0.0f, 0.0f, 0.1f},
      {"engine braking", kEngineBraking, 0.0f, 0.8f, 1.1f},
      {"engine braking under a little throttle", kEngineBraking, 0.05f, -1.0f, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    Rig rig = RollingAtTwelve(e);
    EngineBraking(rig, c.engineBraking);
    rig.driver->throttle = c.throttle;
    // The first second lets the engine's braking build up.
    for (int i = 0; i < 50; ++i) e.Tick(kStep);
    const float from = rig.ForwardSpeed();
    for (int i = 0; i < 50; ++i) e.Tick(kStep);
    EXPECT_GE(from - rig.ForwardSpeed(), c.lowLoss);
    EXPECT_LE(from - rig.ForwardSpeed(), c.highLoss);
  }

  // On 2° of ground with neither motor nor brake, only the engine's braking keeps it still.
  for (float engineBraking : {0.0f, kEngineBraking}) {
    SCOPED_TRACE("engine braking " + std::to_string(engineBraking));
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.GetTransform().SetRotation(glm::angleAxis(glm::radians(2.0f), glm::vec3(1, 0, 0)));
    floor.AddComponent<Collider>(BoxShape{{50.0f, 1.0f, 100.0f}});
    Rig rig = BuildRig(e, {0.0f, 0.6f, 0.0f});
    EngineBraking(rig, engineBraking);
    for (int i = 0; i < 50; ++i) e.Tick(kStep);
    const float at = PositionOf(*rig.chassis).z;
    for (int i = 0; i < 300; ++i) e.Tick(kStep);
    const float travel = std::fabs(PositionOf(*rig.chassis).z - at);
    if (engineBraking > 0)
      EXPECT_LT(travel, 0.01f);
    else
      EXPECT_GT(travel, 1.0f) << "it rolls down without it";
  }
}

TEST_F(Wheels, DriftsOnLowGrip) {
  // The same turn at the same throttle: on dirt the rear tyres hold; on snow they let go and
  // the quad slides with its tail out (its velocity left of its heading in a right turn).
  struct Case {
    const char* surface;
    float grip;
    bool drifts;
  };
  const Case cases[] = {{"dirt", 1.0f, false}, {"snow", 0.35f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surface);
    engine::Engine e;
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Collider>(BoxShape{{400.0f, 1.0f, 400.0f}}, ColliderSettings{.grip = c.grip});
    // The traction aid would cut the drive that breaks the rear tyres loose: off, to see the tyres.
    engine::WheelSettings wheel = RigWheel();
    wheel.tractionSlip = 0.0f;
    Rig rig = BuildRig(e, {0.0f, 0.6f, -100.0f}, 0.0f, wheel);
    rig.driver->throttle = 0.3f;
    for (int i = 0; i < 250; ++i) e.Tick(kStep);
    rig.driver->steer = 1.0f;
    rig.driver->throttle = 0.6f;
    float rearSlip = 0.0f, drift = 0.0f;
    const int n = 50;
    for (int i = 0; i < 100 + n; ++i) {
      e.Tick(kStep);
      if (i < 100) continue;
      glm::vec3 v = rig.body->Velocity(), f = rig.chassis->GetTransform().Forward();
      drift += glm::degrees(std::atan2(glm::cross(f, v).y, glm::dot(f, v))) / n;
      for (auto* w : {rig.wheels[2], rig.wheels[3]}) {
        WheelHit hit;
        if (w->GetGroundHit(hit)) rearSlip += std::fabs(hit.sidewaysSlip) / (2 * n);
      }
    }
    const float extremum = RigWheel().sidewaysFriction.extremumSlip;
    if (c.drifts) {
      EXPECT_GT(rearSlip, extremum);
      EXPECT_LT(drift, -20.0f);
    } else {
      EXPECT_LT(rearSlip, extremum);
      EXPECT_GT(drift, 0.0f);
    }
    EXPECT_TRUE(rig.Upright());
  }
}

TEST_F(Wheels, LandsASmallJumpUprightAndDrivesOn) {
  Floor();
  Kicker(20.0f, 0.8f, 4.0f, -3.0f, 3.0f);
  Rig rig = BuildRig(engine, {0.0f, 0.6f, 0.0f});
  Seconds(1.0);
  rig.driver->throttle = 1.0f;
  int airborne = 0;
  float lowest = 10.0f;
  EachStep(300, [&] {
    // Hold 11 m/s over the kicker.
    rig.driver->throttle = rig.ForwardSpeed() < 11.0f ? 1.0f : 0.1f;
    airborne += rig.Grounded() == 0 ? 1 : 0;
    lowest = std::min(lowest, PositionOf(*rig.chassis).y);
  });
  EXPECT_GT(airborne, 10);   // steps with all four wheels off the ground
  EXPECT_GT(lowest, 0.35f);  // the chassis never reached the ground
  EXPECT_GT(PositionOf(*rig.chassis).z, 40.0f);
  EXPECT_TRUE(rig.Upright());
  EXPECT_EQ(rig.Grounded(), 4);
  EXPECT_GT(rig.ForwardSpeed(), 9.0f);
}

TEST_F(Wheels, TheGovernorHoldsTheTopSpeedEachWayAndDragActsOnTheGroundOnly) {
  Floor();
  engine::WheelSettings wheel = RigWheel();
  wheel.topSpeed = 8.0f;
  wheel.reverseTopSpeed = 3.0f;
  wheel.rollingResistance = 0.02f;
  wheel.airDrag = 0.135f;
  const struct {
    const char* name;
    float throttle;
    float lowest, highest;  ///< m/s of forward speed after 12 s at full throttle
  } cases[] = {{"forward", 1.0f, 7.2f, 8.0f}, {"reverse", -1.0f, -3.0f, -2.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig = BuildRig(engine, {0.0f, 0.6f, c.throttle > 0 ? -90.0f : 40.0f}, 0.0f, wheel);
    Seconds(1.0);
    rig.driver->throttle = c.throttle;
    Seconds(12.0);
    EXPECT_GT(rig.ForwardSpeed(), c.lowest);
    EXPECT_LT(rig.ForwardSpeed(), c.highest);
    engine.Destroy(*rig.chassis);
  }

  // Off the throttle, rolling resistance and drag slow the quad gently on the ground ...
  Rig rig = BuildRig(engine, {0.0f, 0.6f, -90.0f}, 0.0f, wheel);
  Seconds(1.0);
  rig.driver->throttle = 1.0f;
  Seconds(12.0);
  rig.driver->throttle = 0.0f;
  const float before = rig.ForwardSpeed();
  Seconds(1.0);
  EXPECT_GT(before - rig.ForwardSpeed(), 0.1f);
  EXPECT_LT(before - rig.ForwardSpeed(), 1.0f);
  // ... and not at all in the air.
  engine.RunBetweenFrames(
      [&] { rig.chassis->GetTransform().SetPosition(PositionOf(*rig.chassis) + glm::vec3(0, 30, 0)); });
  Steps(1);
  const glm::vec3 flying = rig.body->Velocity();
  Steps(20);
  EXPECT_EQ(rig.Grounded(), 0);
  EXPECT_NEAR(rig.body->Velocity().z, flying.z, 1e-3f);
}

TEST_F(Wheels, RollsOverWhenALandingThrowsOneSideUp) {
  Floor();
  // The kicker is under the left wheels only.
  Kicker(20.0f, 0.8f, 3.0f, -1.05f, -0.05f);
  Rig rig = BuildRig(engine, {0.0f, 0.6f, 0.0f});
  Seconds(1.0);
  rig.body->SetVelocity({0.0f, 0.0f, 9.0f});
  Seconds(5.0);
  EXPECT_LT(rig.chassis->GetTransform().Up().y, 0.5f);
  EXPECT_LT(rig.Grounded(), 4);
  EXPECT_GT(PositionOf(*rig.chassis).y, 0.1f);
}

TEST(WheelGovernor, FadesTheDriveOverTheLastTenthOfTheTopSpeedAndTheAidCutsItPastItsSlip) {
  engine::WheelSettings s;
  s.topSpeed = 20.0f;
  s.reverseTopSpeed = 4.0f;
  s.tractionSlip = 0.2f;
  const struct {
    float surfaceSpeed;
    bool forward;
    float share;
  } governed[] = {{0.0f, true, 1.0f},   {17.9f, true, 1.0f},  {19.0f, true, 0.5f},
                  {20.0f, true, 0.0f},  {25.0f, true, 0.0f},  {-3.0f, true, 1.0f},
                  {-3.8f, false, 0.5f}, {-4.5f, false, 0.0f}, {3.0f, false, 1.0f}};
  for (const auto& c : governed)
    EXPECT_NEAR(engine::WheelCollider::GovernorShare(s, c.surfaceSpeed, c.forward), c.share, 1e-5f)
        << c.surfaceSpeed << (c.forward ? " forward" : " reverse");
  const struct { float slip, share; } aided[] = {{-0.5f, 1.0f}, {0.2f, 1.0f}, {0.3f, 0.5f}, {0.4f, 0.0f}, {2.0f, 0.0f}};
  for (const auto& c : aided) EXPECT_NEAR(engine::WheelCollider::TractionShare(s, c.slip), c.share, 1e-5f) << c.slip;
  s.topSpeed = 0.0f;
  s.tractionSlip = 0.0f;
  EXPECT_EQ(engine::WheelCollider::GovernorShare(s, 100.0f, true), 1.0f) << "no top speed, no governor";
  EXPECT_EQ(engine::WheelCollider::TractionShare(s, 5.0f), 1.0f) << "no slip, no aid";
}

TEST_F(Wheels, AStrongMotorSpinsAWheelInTheAirNoFasterThanItsTopSpeedEachWay) {
  // 100 kN·m on a 0.675 kg·m² wheel would add 2963 rad/s in one step: 889 m/s at the tread.
  engine::WheelSettings wheel = RigWheel();
  wheel.topSpeed = 8.0f;
  wheel.reverseTopSpeed = 3.0f;
  Rig rig = BuildRig(engine, {0.0f, 50.0f, 0.0f}, 0.0f, wheel);
  rig.driver->maxMotorTorque = 1e5f;
  for (float throttle : {1.0f, -1.0f}) {
    SCOPED_TRACE(throttle > 0 ? "forward" : "reverse");
    rig.driver->throttle = throttle;
    for (int i = 0; i < 3; ++i) {
      Steps(1);
      ASSERT_EQ(rig.Grounded(), 0);
      const float tread = rig.wheels[0]->Rpm() * 2.0f * 3.14159265f / 60.0f * 0.3f;
      EXPECT_LE(tread, 8.0f + 1e-3f);
      EXPECT_GE(tread, -3.0f - 1e-3f);
    }
  }
}

TEST(WheelLoadShare, GripFallsWithLoadAroundTheNominalAndMoreLoadNeverGripsLess) {
  engine::WheelSettings s;
  s.loadSensitivity = 0.2f;
  const float nominal = 1000.0f;  // N
  const struct {
    float load, share;
  } cases[] = {{1000.0f, 1.0f}, {2000.0f, 0.8f}, {500.0f, 1.1f}, {0.0f, 1.2f},
               {-50.0f, 1.2f},  {3000.0f, 0.6f}, {6000.0f, 0.6f}};
  for (const auto& c : cases)
    EXPECT_NEAR(engine::WheelCollider::LoadShare(s, c.load, nominal), c.share, 1e-5f) << c.load;
  EXPECT_EQ(engine::WheelCollider::LoadShare(s, 2000.0f, 0.0f), 1.0f) << "no nominal, no sensitivity";
  for (float k : {0.0f, -0.3f}) {
    s.loadSensitivity = k;
    EXPECT_EQ(engine::WheelCollider::LoadShare(s, 2500.0f, nominal), 1.0f) << "sensitivity " << k;
  }
  // The grip a tyre passes, load × share, only ever grows with its load, whatever the sensitivity.
  for (float k : {0.1f, 0.3f, 0.5f, 1.0f, 4.0f}) {
    s.loadSensitivity = k;
    float last = 0.0f;
    for (float load = 0.0f; load <= 8000.0f; load += 50.0f) {
      const float grip = load * engine::WheelCollider::LoadShare(s, load, nominal);
      EXPECT_GE(grip, last - 1e-3f) << "sensitivity " << k << " at " << load << " N";
      last = grip;
    }
    EXPECT_NEAR(engine::WheelCollider::LoadShare(s, nominal, nominal), 1.0f, 1e-6f) << "sensitivity " << k;
  }
}

TEST(WheelFrictionCurve, HoldsUpToTheExtremumThenFallsToTheAsymptote) {
  const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  struct Case {
    float slip, grip;
  };
  const Case cases[] = {{0.0f, 2.0f},  {0.4f, 2.0f}, {-0.4f, 2.0f}, {0.6f, 1.5f},
                        {-0.6f, 1.5f}, {0.8f, 1.0f}, {5.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.slip), c.grip) << "slip " << c.slip;
  // A curve that rises past its extremum never gives negative grip, and a zero-width fall is a step.
  EXPECT_FLOAT_EQ((WheelFrictionCurve{0.2f, 1.0f, 0.2f, 0.6f, 1.0f}).Evaluate(0.21f), 0.6f);
  EXPECT_FLOAT_EQ((WheelFrictionCurve{0.2f, 1.0f, 0.4f, -1.0f, 1.0f}).Evaluate(1.0f), 0.0f);
}

}  // namespace
