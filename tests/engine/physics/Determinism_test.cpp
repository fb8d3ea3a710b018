// Determinism: two engines driving the same scripted route match bit for bit after every step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"
#include "tests/engine/physics/TestRig.h"

namespace {

using engine::BoxShape;
using engine::Collider;
using engine::HeightfieldShape;
using engine::Rigidbody;
using physics_test::BuildRig;
using physics_test::Rig;

constexpr double kStep = engine::Time::kFixedStep;
constexpr int kSteps = 1500;  // 30 s

/// The quad rig looping over bumpy terrain beside a stack of crates that tumbles onto it,
/// driven by throttle, brake and steer that depend only on the step and the engine's random source.
struct Route {
  explicit Route(float steerNudgeAtStep500 = 0.0f) : nudge(steerNudgeAtStep500) {
    HeightfieldShape field{129, 129, {256.0f, 256.0f}, {}};
    for (int z = 0; z < 129; ++z)
      for (int x = 0; x < 129; ++x)
        field.heights.push_back(0.6f * std::sin(0.35f * static_cast<float>(x)) *
                                std::cos(0.27f * static_cast<float>(z)));
    auto& terrain = engine.CreateObject("Terrain");
    terrain.GetTransform().SetPosition({-128.0f, 0.0f, -128.0f});
    terrain.AddComponent<Collider>(field);
    rig = BuildRig(engine, {0.0f, 1.5f, -30.0f});
    for (int i = 0; i < 12; ++i) {
      auto& crate = engine.CreateObject("Crate");
      crate.GetTransform().SetPosition(
          {-3.0f + 0.6f * static_cast<float>(i % 4), 2.0f + static_cast<float>(i / 4), -20.0f});
      bodies.push_back(&crate.AddComponent<Rigidbody>(engine::RigidbodySettings{.mass = 15.0f}));
      crate.AddComponent<Collider>(BoxShape{glm::vec3(0.5f)});
    }
    bodies.push_back(rig.body);
  }

  void Step(int step) {
    float t = static_cast<float>(step) * static_cast<float>(kStep);
    // Loops round the crates, backing up now and then.
    rig.driver->throttle = step % 400 < 300 ? 0.5f : -0.3f;
    rig.driver->brake = step % 400 >= 380 ? 1.0f : 0.0f;
    rig.driver->steer =
        0.6f + 0.4f * std::sin(0.4f * t) + engine.GetRandom().Range(-0.1f, 0.1f) + (step == 500 ? nudge : 0.0f);
    glm::vec3 before = rig.chassis->GetTransform().Position();
    engine.Tick(kStep);
    distance += glm::distance(before, rig.chassis->GetTransform().Position());
  }

  /// FNV-1a over the bits of every body's pose and velocities and every wheel's spin.
  std::uint64_t Hash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
      h ^= std::bit_cast<std::uint32_t>(f);
      h *= 1099511628211ull;
    };
    auto mix3 = [&](glm::vec3 v) {
      mix(v.x);
      mix(v.y);
      mix(v.z);
    };
    for (const Rigidbody* b : bodies) {
      const engine::Transform& t = b->GetTransform();
      mix3(t.Position());
      glm::quat q = t.Rotation();
      mix3({q.x, q.y, q.z});
      mix(q.w);
      mix3(b->Velocity());
      mix3(b->AngularVelocity());
    }
    for (const auto* w : rig.wheels) mix(w->Rpm());
    return h;
  }

  float nudge;
  float distance = 0.0f;  ///< metres the quad has driven
  engine::Engine engine{42};
  Rig rig;
  std::vector<Rigidbody*> bodies;
};

TEST(Determinism, TheSameRouteTwiceMatchesBitForBitAfterEveryStep) {
  auto a = std::make_unique<Route>();
  auto b = std::make_unique<Route>();
  // A third run steers one step a thousandth differently: the hash must notice.
  auto nudged = std::make_unique<Route>(1e-3f);
  bool diverged = false;
  for (int step = 0; step < kSteps; ++step) {
    a->Step(step);
    b->Step(step);
    nudged->Step(step);
    ASSERT_EQ(a->Hash(), b->Hash()) << "the runs part at step " << step;
    if (a->Hash() != nudged->Hash()) {
      EXPECT_GE(step, 500);
      diverged = true;
    }
  }
  EXPECT_TRUE(diverged);
  // The route is a real one: the quad drove a long way and stayed on its wheels.
  EXPECT_GT(a->distance, 200.0f);
  EXPECT_TRUE(a->rig.Upright());
}

}  // namespace
