// Particle pools as the window's renderer steps them: wheel dust only from a grounded wheel that
// moves or spins, coloured by its ground; caps and the quality budget; a paused clock; snow that
// follows the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderState.h"
#include "tests/engine/physics/TestRig.h"

namespace {

using engine::Particle;
using engine::ParticleClock;
using engine::ParticleSystem;

constexpr double kFrame = engine::Time::kFixedStep;
const glm::vec4 kDirt{0.6f, 0.5f, 0.35f, 0.8f};
const glm::vec4 kSpray{0.95f, 0.97f, 1.0f, 0.7f};
/// surface numbers the content might give its grass and its snow
constexpr int kGrass = 1;
constexpr int kSnow = 4;

/// The test rig on a 200 m floor whose collider carries the surface number GROUND, dust at its rear-left wheel,
/// stepped through a ParticleClock after every frame as the window does.
struct DustRig {
  explicit DustRig(int ground = kGrass, float height = 0.8f) {
    auto& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    engine::ColliderSettings surface;
    surface.surface = ground;
    floor.AddComponent<engine::Collider>(engine::BoxShape{{200.0f, 1.0f, 200.0f}}, surface);
    rig = physics_test::BuildRig(engine, {0.0f, height, 0.0f});
    dust = &engine.CreateObject("Dust", rig.chassis).AddComponent<ParticleSystem>();
    // Made outside a scene build, it is already enabled (and playing) as it is added.
    dust->playOnAwake = false;
    dust->Stop();
    dust->groundWheel = rig.wheels[2];
    dust->emissionRate = 40.0f;
    dust->lifetime = 1.4f;
    dust->colour = kDirt;
    dust->groundColours = {{kSnow, kSpray}};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Tick(kFrame);
      clock.Step(engine, glm::vec3(0.0f, 3.0f, -6.0f));
    }
  }
  engine::Engine engine;
  physics_test::Rig rig;
  ParticleSystem* dust = nullptr;
  ParticleClock clock;
};

TEST(WheelDust, RisesOnlyFromAGroundedWheelThatMovesOrSpinsAndOnlyWhilePlaying) {
  const struct {
    const char* name;
    float height;  ///< metres of the chassis at the start; 20 leaves the wheels in the air
    float throttle;
    bool playing;
    bool dust;
  } cases[] = {
      {"standing on the ground", 0.8f, 0.0f, true, false},
      {"driving off", 0.8f, 1.0f, true, true},
      {"spinning in the air", 20.0f, 1.0f, true, false},
      {"driving off, stopped by the controller", 0.8f, 1.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DustRig r(kGrass, c.height);
    r.Frames(60);  // settle on the springs
    if (c.playing) r.dust->Play();
    r.rig.driver->throttle = c.throttle;
    r.Frames(25);
    const auto particles = r.dust->Particles();
    EXPECT_EQ(!particles.empty(), c.dust) << particles.size() << " particles";
    for (const Particle& p : particles) {
      // Born at the contact patch, under the wheel, never at the chassis.
      EXPECT_LT(p.position.y - p.age * 2.0f, 0.3f);
      EXPECT_LT(p.position.x, 0.0f) << "the rear-left wheel stands at x -0.55";
    }
  }
}

TEST(WheelDust, MoreSpeedRaisesMoreAndTheGroundPicksTheColour) {
  const struct {
    const char* name;
    int ground;
    glm::vec4 colour;
  } grounds[] = {{"grass", kGrass, kDirt}, {"snow", kSnow, kSpray}};
  for (const auto& g : grounds) {
    SCOPED_TRACE(g.name);
    std::size_t counts[2] = {0, 0};
    const float speeds[2] = {2.0f, 12.0f};
    for (int i = 0; i < 2; ++i) {
      DustRig r(g.ground);
      r.Frames(60);
      // Coasting at a held speed: once the tyres roll with the ground, speed alone drives the rate.
      for (int f = 0; f < 55; ++f) {
        if (f == 30) r.dust->Play();
        r.rig.body->SetVelocity({0.0f, 0.0f, speeds[i]});
        r.Frames(1);
      }
      counts[i] = r.dust->Particles().size();
      ASSERT_GT(counts[i], 0u);
      for (const Particle& p : r.dust->Particles()) {
        EXPECT_NEAR(p.colour.a, g.colour.a, 1e-6f);
        EXPECT_NEAR(p.colour.b, g.colour.b, 0.1f);
      }
    }
    EXPECT_GT(counts[1], 2 * counts[0]) << "at 2 m/s: " << counts[0] << ", at 12 m/s: " << counts[1];
  }
}

TEST(ParticleBudget, ThePoolNeverPassesItsCapAndALowerBudgetCutsAtOnce) {
  engine::Engine e;
  auto& burst = e.CreateObject("Burst").AddComponent<ParticleSystem>();
  burst.maxParticles = 40;
  // At this rate a step of 0.05 s is due 500 births, far over the cap of 40, and with a lifetime
  // of 100 s none dies during the test. The pool's size is therefore set by the cap alone.
  burst.emissionRate = 10000.0f;
  burst.lifetime = 100.0f;
  // The live count is the cap of 40 times the scale, but a scale of 0 still leaves one particle
  // and a scale of 2 does not go past 40. The cases share one pool, so each starts from what the
  // last one left, and the final case has to grow it back from 1.
  const struct {
    float scale;
    std::size_t live;
  } cases[] = {{1.0f, 40}, {0.5f, 20}, {0.25f, 10}, {0.0f, 1}, {2.0f, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "budget " << c.scale);
    for (int i = 0; i < 5; ++i) {
      burst.Simulate(0.05f, glm::vec3(0.0f), c.scale);
      // Checked after every step, so the first step under a lower budget must already have made
      // the cut.
      EXPECT_LE(burst.Particles().size(), c.live);
    }
    EXPECT_EQ(burst.Particles().size(), c.live);
  }
  // A smaller pool keeps the particles it has room for, as they were.
  burst.maxParticles = 20;
  burst.Simulate(0.05f, glm::vec3(0.0f), 1.0f);
  ASSERT_EQ(burst.Particles().size(), 20u);
  // Something born in this last step could be at most 0.05 s old, so an age above 0.1 shows that
  // the particle was there before the cut.
  for (const Particle& p : burst.Particles()) EXPECT_GT(p.age, 0.1f) << "a survivor, not a blank slot";
}

// Of 400 flakes, level 1 allows a quarter, level 2 a half and level 3 all. The level is set only
// in the engine's render state, so the clock has to pick up the budget from there.
TEST(ParticleBudget, EachPresetsLevelFillsItsShareOfTheSnowfall) {
  const struct {
    int level;
    std::size_t flakes;
  } cases[] = {{1, 100}, {2, 200}, {3, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    engine::Engine e;
    engine::InstallRenderState(e).quality.SetQualityLevel(c.level);
    auto& snow = e.CreateObject("Snow").AddComponent<ParticleSystem>();
    snow.maxParticles = 400;
    snow.followVolume = {20.0f, 10.0f, 20.0f};
    ParticleClock clock;
    for (int i = 0; i < 3; ++i) {
      e.Tick(kFrame);
      clock.Step(e, glm::vec3(0.0f));
    }
    EXPECT_EQ(snow.Particles().size(), c.flakes);
  }
}

TEST(ParticleClockTest, ScaledTimeHeldStillFreezesEveryParticleAndAFrameStepsOnce) {
  engine::Engine e;
  auto& puff = e.CreateObject("Puff").AddComponent<ParticleSystem>();
  puff.emissionRate = 50.0f;
  puff.startVelocity = {0.0f, 1.0f, 0.0f};
  ParticleClock clock;
  auto frame = [&] {
    e.Tick(kFrame);
    clock.Step(e, glm::vec3(0.0f));
  };
  // Copies the particles, because later steps change the pool the span looks into.
  auto snapshot = [&] { return std::vector<Particle>(puff.Particles().begin(), puff.Particles().end()); };
  // Compares exactly, with no tolerance: a step that does nothing must leave every position and
  // age as it was.
  auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].position != b[i].position || a[i].age != b[i].age) return false;
    return true;
  };
  for (int i = 0; i < 20; ++i) frame();
  const auto before = snapshot();
  ASSERT_FALSE(before.empty());

  // There is no tick before this call, so the clock has to notice that the frame has already been
  // stepped.
  clock.Step(e, glm::vec3(0.0f));
  EXPECT_TRUE(same(before, snapshot())) << "a second view in the same frame steps nothing";

  // Frames go on ticking here, unlike in the check above, so it is the scaled time standing still
  // that must hold the particles.
  e.GetTime().SetTimeScale(0.0);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(same(before, snapshot())) << "paused: nothing is born, moves or ages";

  e.GetTime().SetTimeScale(1.0);
  frame();
  EXPECT_FALSE(same(before, snapshot()));
}

TEST(Snowfall, TheBoxFollowsTheCameraAnywhereAndEmptiesOnlyOnceStopped) {
  engine::Engine e;
  auto& snow = e.CreateObject("Snow").AddComponent<ParticleSystem>();
  snow.maxParticles = 300;
  const glm::vec3 box{20.0f, 10.0f, 20.0f};
  snow.followVolume = box;
  snow.startVelocity = {0.6f, -1.6f, 0.3f};
  // Accepts flakes up to 20 m from the camera in x and z and 10 m in y, on either side, with a
  // millimetre for rounding.
  auto insideAround = [&](glm::vec3 camera) {
    for (const Particle& p : snow.Particles()) {
      const glm::vec3 d = glm::abs(p.position - camera);
      if (d.x > box.x + 1e-3f || d.y > box.y + 1e-3f || d.z > box.z + 1e-3f) return false;
    }
    return true;
  };
  // The same pool serves all three: a jump of about 1200 m, which leaves every flake far outside,
  // and then a shift of 3 m, well within the box.
  const glm::vec3 cameras[] = {{0.0f, 5.0f, 0.0f}, {1000.0f, 40.0f, -700.0f}, {1003.0f, 40.0f, -700.0f}};
  for (const glm::vec3& camera : cameras) {
    SCOPED_TRACE(testing::Message() << "camera at " << camera.x << ", " << camera.y << ", " << camera.z);
    // Thirty seconds of fall: three times the box's height.
    for (int i = 0; i < 300; ++i) snow.Simulate(0.1f, camera, 1.0f);
    EXPECT_EQ(snow.Particles().size(), 300u) << "the snowfall never runs out";
    EXPECT_TRUE(insideAround(camera));
  }
  snow.Stop();
  // Fifteen seconds at 1.6 m/s is 24 m of fall, more than the 20 m from the top to the bottom of
  // the accepted range, so even the highest flake has time to leave.
  for (int i = 0; i < 150; ++i) snow.Simulate(0.1f, cameras[2], 1.0f);
  EXPECT_TRUE(snow.Particles().empty()) << "a stopped snowfall falls out through the floor of its box";

  snow.Play();
  snow.Simulate(0.1f, cameras[2], 1.0f);
  ASSERT_FALSE(snow.Particles().empty());
  // No step follows, so switching the object off must itself clear the pool.
  snow.Owner().SetActive(false);
  EXPECT_TRUE(snow.Particles().empty()) << "switched off, its flakes go with it";
}

}  // namespace
