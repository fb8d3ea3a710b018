// Cost of a physics step with a driven quad: our four-wheel rig against Bullet's own
// btRaycastVehicle on the same 513 × 513 terrain with the same input script, in one run; and
// what objects switched off cost the step.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

constexpr int kSamples = 513;             ///< terrain grid points per side
constexpr float kSpacing = 1.0f;          ///< metres between grid points
constexpr float kStep = 0.02f;            ///< seconds per physics step
constexpr int kSteps = 15000;             ///< 300 s of simulated time at 50 Hz
constexpr float kMass = 250.0f;           ///< kg, chassis
constexpr float kComDrop = 0.15f;         ///< metres, centre of mass below the chassis centre
constexpr float kRadius = 0.3f;           ///< metres, wheels
constexpr float kTravel = 0.3f;           ///< metres of suspension
constexpr float kSpring = 20000.0f;       ///< N/m per wheel
constexpr float kDamper = 1500.0f;        ///< N·s/m per wheel
constexpr float kLoadSensitivity = 0.2f;  ///< share of grip lost per nominal load, ours only
constexpr float kAntiRoll = 2000.0f;      ///< N/m per axle, ours only
constexpr float kMotorTorque = 120.0f;    ///< N·m per wheel at full throttle
constexpr float kBrakeTorque = 400.0f;    ///< N·m per wheel at full brake
constexpr float kMaxSteer = 25.0f;        ///< degrees
const std::array<btVector3, 4> kMounts = {btVector3(-0.55f, -0.1f, 0.7f), btVector3(0.55f, -0.1f, 0.7f),
                                          btVector3(-0.55f, -0.1f, -0.7f), btVector3(0.55f, -0.1f, -0.7f)};

/// Rolling hills a few metres high, the same for both vehicles.
std::vector<float> Heights() {
  std::vector<float> h(static_cast<std::size_t>(kSamples) * kSamples);
  for (int z = 0; z < kSamples; ++z)
    for (int x = 0; x < kSamples; ++x) {
      float fx = static_cast<float>(x), fz = static_cast<float>(z);
      h[static_cast<std::size_t>(z) * kSamples + static_cast<std::size_t>(x)] =
          2.0f * std::sin(fx / 23.0f) * std::cos(fz / 31.0f) + 0.4f * std::sin(fx / 7.0f + fz / 11.0f);
    }
  return h;
}

/// The input script: throttle (0 to 1), brake (0 to 1) and steer (-1 to 1) at a time in
/// seconds for a vehicle going SPEED m/s. It holds a speed between 6 and 14 m/s, brakes hard
/// for a second every 20 s and weaves through loops that keep it on the terrain.
struct Input {
  float throttle, brake, steer;
};
Input ScriptAt(float t, float speed) {
  if (std::fmod(t, 20.0f) > 19.0f) return {0.0f, 1.0f, 0.0f};
  float target = 10.0f + 4.0f * std::sin(0.13f * t);
  return {std::clamp(0.5f * (target - speed), 0.0f, 1.0f), 0.0f,
          0.35f + 0.3f * std::sin(0.23f * t) + 0.2f * std::sin(0.71f * t)};
}

struct StepTimes {
  std::vector<double> micros;
  double Percentile(double p) {
    std::sort(micros.begin(), micros.end());
    return micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
  }
};

template <class Fn>
double Time(const Fn& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// --- ours ---

class ScriptDriver : public engine::Behaviour {
 public:
  std::array<engine::WheelCollider*, 4> wheels{};

 protected:
  void OnPhysicsStep() override {
    Input in = ScriptAt(static_cast<float>(GetTime().Now()),
                        glm::length(Owner().GetComponent<engine::Rigidbody>()->Velocity()));
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->motorTorque = in.throttle * kMotorTorque;
      wheels[i]->brakeTorque = in.brake * kBrakeTorque;
      wheels[i]->steerAngle = i < 2 ? in.steer * kMaxSteer : 0.0f;
    }
  }
};

struct OurRig {
  OurRig() : engine(7) {
    auto& terrain = engine.CreateObject("Terrain");
    terrain.GetTransform().SetPosition({-0.5f * kSpacing * (kSamples - 1), 0.0f, -0.5f * kSpacing * (kSamples - 1)});
    terrain.AddComponent<engine::Collider>(
        engine::HeightfieldShape{kSamples, kSamples, glm::vec2(kSpacing * (kSamples - 1)), Heights()});
    chassis = &engine.CreateObject("Quad");
    chassis->GetTransform().SetPosition({0.0f, 3.5f, 0.0f});
    engine::RigidbodySettings body;
    body.mass = kMass;
    body.neverSleep = true;
    body.centerOfMass = glm::vec3(0.0f, -kComDrop, 0.0f);
    chassis->AddComponent<engine::Rigidbody>(body);
    chassis->AddComponent<engine::Collider>(engine::BoxShape{{1.2f, 0.4f, 2.0f}});
    engine::WheelSettings wheel;
    wheel.radius = kRadius;
    wheel.mass = 15.0f;
    wheel.suspensionDistance = kTravel;
    wheel.suspension = {kSpring, kDamper, 0.5f};
    // The garage quads' load-sensitive tyres and anti-roll bars, which Bullet's vehicle has not.
    wheel.loadSensitivity = kLoadSensitivity;
    wheel.antiRoll = kAntiRoll;
    auto& driver = chassis->AddComponent<ScriptDriver>();
    for (std::size_t i = 0; i < 4; ++i) {
      auto& w = engine.CreateObject("Wheel", chassis);
      w.GetTransform().SetLocalPosition({kMounts[i].x(), kMounts[i].y(), kMounts[i].z()});
      driver.wheels[i] = &w.AddComponent<engine::WheelCollider>(wheel);
    }
  }
  void Step() { engine.Tick(kStep); }
  glm::vec3 Position() const { return chassis->GetTransform().Position(); }

  engine::Engine engine;
  engine::GameObject* chassis = nullptr;
};

// --- Bullet's raycast vehicle ---

struct BulletRig {
  BulletRig()
      : heights(Heights()), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    terrainShape = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(), *lo, *hi, 1, false);
    terrainShape->setLocalScaling(btVector3(kSpacing, 1, kSpacing));
    terrainShape->buildAccelerator();
    // Bullet's default vehicle ray caster drives only on rigid bodies: the ground is a static one.
    terrain =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, terrainShape.get()));
    terrain->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, (*lo + *hi) * 0.5f, 0)));
    world.addRigidBody(terrain.get());

    box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.2f, 1.0f));
    chassisShape = std::make_unique<btCompoundShape>(false);
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kComDrop, 0)), box.get());
    btVector3 inertia;
    box->calculateLocalInertia(kMass, inertia);
    chassis = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(kMass, nullptr, chassisShape.get(), inertia));
    chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 3.5f - kComDrop, 0)));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());

    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's suspension numbers are per kilogram of chassis: k / mass and c / mass.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
    tuning.m_frictionSlip = 1.0f;
    tuning.m_maxSuspensionForce = 20000.0f;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < 4; ++i) {
      btVector3 mount = kMounts[i] + btVector3(0, kComDrop, 0);
      vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius, tuning, i < 2);
    }
    world.addAction(vehicle.get());
  }
  ~BulletRig() {
    world.removeAction(vehicle.get());
    world.removeRigidBody(chassis.get());
    world.removeRigidBody(terrain.get());
  }
  void Step(int step) {
    Input in = ScriptAt(static_cast<float>(step) * kStep, chassis->getLinearVelocity().length());
    for (int i = 0; i < 4; ++i) {
      vehicle->applyEngineForce(in.throttle * kMotorTorque / kRadius, i);
      vehicle->setBrake(in.brake * kBrakeTorque / kRadius * kStep, i);
      vehicle->setSteeringValue(i < 2 ? -in.steer * kMaxSteer * SIMD_RADS_PER_DEG : 0.0f, i);
    }
    world.stepSimulation(kStep, 0, kStep);
  }
  btVector3 Position() const { return chassis->getWorldTransform().getOrigin(); }

  std::vector<float> heights;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
  std::unique_ptr<btRigidBody> terrain;
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> chassisShape;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

void VehicleStepAgainstBulletRaycastVehicle(benchmark::State& state) {
  for (auto _ : state) {
    OurRig ours;
    BulletRig bullet;
    float oursDistance = 0.0f, bulletDistance = 0.0f;
    StepTimes oursTimes, bulletTimes;
    // Step by step in turn, so that whatever else the machine does weighs on both alike.
    for (int i = 0; i < kSteps; ++i) {
      glm::vec3 before = ours.Position();
      oursTimes.micros.push_back(Time([&] { ours.Step(); }));
      oursDistance += glm::distance(before, ours.Position());
      btVector3 bulletBefore = bullet.Position();
      bulletTimes.micros.push_back(Time([&] { bullet.Step(i); }));
      bulletDistance += bulletBefore.distance(bullet.Position());
    }
    double oursMedian = oursTimes.Percentile(0.5), oursP99 = oursTimes.Percentile(0.99);
    double bulletMedian = bulletTimes.Percentile(0.5), bulletP99 = bulletTimes.Percentile(0.99);
    state.counters["ours_median_us"] = oursMedian;
    state.counters["ours_p99_us"] = oursP99;
    state.counters["bullet_median_us"] = bulletMedian;
    state.counters["bullet_p99_us"] = bulletP99;
    state.counters["median_ratio"] = oursMedian / bulletMedian;
    state.counters["p99_ratio"] = oursP99 / bulletP99;
    std::printf(
        "vehicle step, %d steps of %.2f s on %dx%d terrain:\n"
        "  ours   median %.2f us  p99 %.2f us  (drove %.0f m)\n"
        "  bullet median %.2f us  p99 %.2f us  (drove %.0f m)\n"
        "  ours / bullet: median %.2f  p99 %.2f\n",
        kSteps, static_cast<double>(kStep), kSamples, kSamples, oursMedian, oursP99, static_cast<double>(oursDistance),
        bulletMedian, bulletP99, static_cast<double>(bulletDistance), oursMedian / bulletMedian, oursP99 / bulletP99);
  }
}
BENCHMARK(VehicleStepAgainstBulletRaycastVehicle)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A frame with one falling crate, beside levels of bodies, colliders and volumes switched off.
void PhysicsStepWithObjectsSwitchedOff(benchmark::State& state) {
  engine::Engine e(1);
  auto& floor = e.CreateObject("Floor");
  floor.AddComponent<engine::Collider>(engine::BoxShape{{100.0f, 1.0f, 100.0f}});
  auto& crate = e.CreateObject("Crate");
  crate.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  crate.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.neverSleep = true});
  crate.AddComponent<engine::Collider>(engine::BoxShape{});
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto& level = e.CreateObject("Level");
    level.SetActive(false);
    auto& body = e.CreateObject("Body", &level);
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::Collider>(engine::BoxShape{});
    auto& gate = e.CreateObject("Gate", &level);
    gate.AddComponent<engine::Collider>(engine::BoxShape{}, engine::ColliderSettings{.isTrigger = true});
  }
  for (auto _ : state) e.Tick(kStep);
}
BENCHMARK(PhysicsStepWithObjectsSwitchedOff)->Arg(0)->Arg(1000);

}  // namespace
