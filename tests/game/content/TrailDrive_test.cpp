// A quad driven over what content lays on and beside a trail: each surface's grip and rolling
// sound, a sign in the way, and ramps and jumps on the flat start pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/LevelData.h"
#include "game/content/Surfaces.h"
#include "game/content/TrailFeatures.h"
#include "game/content/TrailProps.h"
#include "game/content/World.h"
#include "support/FlatFloorDrive.h"

namespace {

using test_support::FlatFloorDrive;

/// Seconds of full throttle from rest to 7 m/s (none: never within 20 s), and metres from there
/// to rest on the brake.
struct Drive {
  float toSpeed;
  float stopping;
};

Drive DriveOn(const game::QuadEntry& quad, game::Surface surface) {
  constexpr float kSpeed = 7.0f;  ///< m/s
  FlatFloorDrive drive(quad, game::GroundSettings(surface));
  drive.Seconds(1.0);
  drive.engine.GetInput().SetKey("W", true);
  Drive out{0.0f, 0.0f};
  for (; out.toSpeed < 20.0f && drive.ForwardSpeed() < kSpeed; out.toSpeed += engine::Time::kFixedStep)
    drive.Seconds(engine::Time::kFixedStep);
  drive.engine.GetInput().SetKey("W", false);
  drive.engine.GetInput().SetKey("Space", true);
  const float from = drive.quad.root->GetTransform().Position().z;
  for (int i = 0; i < 1500 && drive.ForwardSpeed() > 0.1f; ++i) drive.Seconds(engine::Time::kFixedStep);
  out.stopping = drive.quad.root->GetTransform().Position().z - from;
  return out;
}

/// The ground's kind is data on its collider: the wheels read its grip, so a quad gains speed
/// more slowly and needs longer to stop on mud than on grass, on ice than on mud; dirt grips best.
TEST(TrailSurfaces, EachGroundGripsLessThanTheOneBeforeItDirtGrassMudIce) {
  const auto quads = test_support::ShippedQuads();
  ASSERT_FALSE(quads.empty());
  for (const auto& quad : {quads.front(), quads.back()}) {
    SCOPED_TRACE(quad.name);
    Drive last{0.0f, 0.0f};
    std::string lastName = "none";
    for (game::Surface s : {game::Surface::Dirt, game::Surface::Grass, game::Surface::Mud, game::Surface::Ice}) {
      const std::string name(game::LookOf(s).name);
      SCOPED_TRACE(name);
      const Drive d = DriveOn(quad, s);
      EXPECT_LT(d.toSpeed, 20.0f) << "never up to speed";
      EXPECT_GT(d.toSpeed, last.toSpeed) << name << " gains speed no slower than " << lastName;
      EXPECT_GT(d.stopping, last.stopping) << name << " stops no longer than " << lastName;
      last = d;
      lastName = name;
    }
  }
}

/// Every named surface has a grip within a tyre's reach, a dust colour of its own and a
/// rolling sound; the colliders carry its number back.
TEST(TrailSurfaces, EverySurfaceHasItsOwnGripDustAndRollingSound) {
  for (game::Surface s : game::NamedSurfaces()) {
    const game::SurfaceLook& look = game::LookOf(s);
    SCOPED_TRACE(std::string(look.name));
    EXPECT_GT(look.grip, 0.0f);
    EXPECT_LE(look.grip, 1.0f);
    EXPECT_FALSE(look.roll.empty());
    EXPECT_GT(look.dust.a, 0.0f);
    engine::Engine engine;
    auto& o = engine.CreateObject("Ground");
    const auto& collider = o.AddComponent<engine::Collider>(engine::BoxShape{}, game::GroundSettings(s));
    EXPECT_EQ(game::SurfaceOf(&collider), s);
  }
  EXPECT_EQ(game::SurfaceOf(nullptr), game::Surface::Unnamed);
  EXPECT_EQ(game::LookOf(game::Surface::Dirt).grip, 1.0f) << "dirt grips best";
}

/// The tyres are heard on the loop of the ground they roll on, the louder the faster, and on no
/// other; standing still, on none.
TEST(RollingSound, EachGroundIsHeardOnItsOwnLoopWhileTheQuadRolls) {
  const auto quads = test_support::ShippedQuads();
  ASSERT_FALSE(quads.empty());
  for (game::Surface s : {game::Surface::Dirt, game::Surface::Mud, game::Surface::Ice, game::Surface::Wood}) {
    SCOPED_TRACE(std::string(game::LookOf(s).name));
    FlatFloorDrive drive(quads[0], game::GroundSettings(s));
    auto source = [&](std::string_view clip) -> const engine::AudioSource& {
      return *drive.quad.root->FindChild(std::string(clip))->GetComponent<engine::AudioSource>();
    };
    auto playing = [&] {
      std::vector<std::string_view> on;
      for (std::string_view clip : game::RollClips())
        if (source(clip).IsPlaying()) on.push_back(clip);
      return on;
    };
    drive.Seconds(1.0);
    EXPECT_TRUE(playing().empty()) << "heard at rest";
    drive.engine.GetInput().SetKey("W", true);
    drive.Seconds(1.0);
    EXPECT_EQ(playing(), std::vector<std::string_view>{game::LookOf(s).roll});
    const float slow = source(game::LookOf(s).roll).Volume();
    drive.Seconds(2.0);
    EXPECT_GT(source(game::LookOf(s).roll).Volume(), slow) << "no louder at speed";
    drive.engine.GetInput().SetKey("W", false);
    drive.engine.GetInput().SetKey("Space", true);
    drive.Seconds(6.0);
    EXPECT_TRUE(playing().empty()) << "heard once stopped";
  }
}

/// The dust a quad's wheels throw up takes the colour of the ground they spin on.
TEST(TrailSurfaces, TheWheelsThrowUpTheirGroundsOwnDust) {
  const auto quads = test_support::ShippedQuads();
  ASSERT_FALSE(quads.empty());
  for (game::Surface s : {game::Surface::Dirt, game::Surface::Mud, game::Surface::Snow, game::Surface::Water}) {
    SCOPED_TRACE(std::string(game::LookOf(s).name));
    FlatFloorDrive drive(quads[0], game::GroundSettings(s));
    auto* dust = drive.quad.root->FindChild("rearLeftDustParticleSystem")->GetComponent<engine::ParticleSystem>();
    engine::ParticleClock clock;
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        drive.engine.Tick(1.0 / 60.0);
        clock.Step(drive.engine, glm::vec3(0.0f, 3.0f, -6.0f));
      }
    };
    // Up to speed, then hard on the brake: the tyres slide and throw it up.
    frames(60);
    drive.engine.GetInput().SetKey("W", true);
    frames(180);
    drive.engine.GetInput().SetKey("W", false);
    drive.engine.GetInput().SetKey("Space", true);
    frames(30);
    ASSERT_FALSE(dust->Particles().empty()) << "no dust under hard braking";
    const glm::vec4 want = game::LookOf(s).dust;
    for (const engine::Particle& p : dust->Particles()) {
      EXPECT_NEAR(p.colour.a, want.a, 1e-5f);
      EXPECT_NEAR(p.colour.r, want.r, 0.1f);
      EXPECT_NEAR(p.colour.b, want.b, 0.1f);
    }
  }
}

/// A sign or a fence in the quad's way is a light body: hit at speed a sign is knocked over, a
/// fence knocked over or aside, and the quad rides on with its cargo.
TEST(TrailProps, ASignOrAFenceInTheWayIsKnockedOverAndTheQuadRidesOn) {
  const auto quads = test_support::ShippedQuads();
  ASSERT_FALSE(quads.empty());
  const struct {
    game::PropKind kind;
    float yaw;  ///< degrees: across the quad's way
    bool topples;
  } cases[] = {{game::PropKind::SignLeft, 0.0f, true},
               {game::PropKind::SignRight, 0.0f, true},
               {game::PropKind::Fence, 90.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    FlatFloorDrive drive(quads[0]);
    auto& watch = drive.quad.cargoVolume->Owner().AddComponent<test_support::CargoWatch>();
    // On the start pad the world's ground lies level with the test floor.
    auto& props = game::BuildProps(drive.engine, drive.engine.CreateObject("Trail"), {{c.kind, {0.0f, 14.0f}, c.yaw}});
    engine::Transform& prop = props.Children().front()->GetTransform();
    drive.Seconds(1.0);
    EXPECT_NEAR(prop.Position().y, 0.0f, 0.01f) << "settles onto the floor";
    EXPECT_GT(prop.Up().y, 0.99f) << "stands upright until hit";
    drive.engine.GetInput().SetKey("W", true);
    drive.Seconds(5.0);
    EXPECT_GT(drive.quad.root->GetTransform().Position().z, 16.0f) << "the quad got past it";
    const bool over = prop.Up().y < 0.7f;  // tilted past 45°
    const bool aside = glm::distance(prop.Position(), glm::vec3(0.0f, 0.0f, 14.0f)) > 0.5f;
    EXPECT_TRUE(c.topples ? over : over || aside) << "left standing where it was";
    EXPECT_EQ(watch.left, 0);
  }
}

/// Left alone, every light prop of a level settles where it was placed and falls asleep: none
/// slides off down a hill or through the ground.
class SettledProps : public ::testing::TestWithParam<int> {};

TEST_P(SettledProps, EveryLightPropComesToRestOnTheGroundAndSleeps) {
  engine::Engine engine;
  game::BuildWorld(engine);
  std::string error;
  const auto data = game::LoadLevel(game::LevelFile(GetParam()), error);
  ASSERT_TRUE(data) << error;
  const game::BuiltLevel level = game::BuildLevel(engine, &*data, "Level", nullptr);
  engine::GameObject& props = *level.root->FindChild("Props");
  std::vector<glm::vec3> placed;
  for (const auto* prop : props.Children()) placed.push_back(prop->GetTransform().Position());
  // Half a minute: a post that settles against the lip of a trail strip rocks for a while first.
  for (int i = 0; i < 1800; ++i) engine.Tick(1.0 / 60.0);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const engine::GameObject& prop = *props.Children()[i];
    const auto* body = prop.GetComponent<engine::Rigidbody>();
    if (!body) continue;
    const glm::vec3 at = prop.GetTransform().Position();
    SCOPED_TRACE(prop.Name() + " placed at " + std::to_string(placed[i].x) + ", " + std::to_string(placed[i].z));
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_LT(glm::distance(at, placed[i]), 1.5f) << "wandered off";
    EXPECT_GT(at.y, game::GroundHeight(at.x, at.z) - 0.5f) << "sank into the ground";
  }
}

INSTANTIATE_TEST_SUITE_P(Level, SettledProps, ::testing::Range(1, game::kLevelCount + 1));

/// A straight trail over the start pad, from z = 0 to z = 22, with one FEATURE 8 m on.
game::TrailLine PadLine() {
  game::TrailLine line;
  for (int z = 0; z <= 22; ++z) line.points.emplace_back(0.0f, static_cast<float>(z));
  line.stops = {line.points.size() - 1};
  return line;
}

/// What a run over a feature did: seconds with every wheel off the ground at once (the longest
/// spell), the highest the quad's root rose, and whether it came down upright with its cargo.
struct Flight {
  float airborne = 0.0f;
  float highest = 0.0f;
  bool upright = false;
  bool cargoAboard = false;
};

Flight RunOver(const game::QuadEntry& quad, game::FeatureKind kind, float speed) {
  FlatFloorDrive drive(quad);
  auto& watch = drive.quad.cargoVolume->Owner().AddComponent<test_support::CargoWatch>();
  const game::TrailLine line = PadLine();
  const game::PlacedFeature feature{kind, 8.0f, 8.0f + game::DefaultLength(kind)};
  game::BuildFeatures(drive.engine, drive.engine.CreateObject("Level"), line, game::TrailLook{}, {feature});
  drive.Seconds(1.0);
  // The cargo is a body of its own: it starts at the quad's speed too.
  for (engine::GameObject* o : {drive.quad.root, drive.quad.cargo})
    o->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, speed});
  Flight f;
  float spell = 0.0f;
  // Holding the speed on, as a rider on the throttle would, until well past it.
  for (int i = 0; i < 400 && drive.quad.root->GetTransform().Position().z < 30.0f; ++i) {
    drive.engine.GetInput().SetKey("W", drive.ForwardSpeed() < speed);
    drive.Seconds(engine::Time::kFixedStep);
    bool any = false;
    for (const char* wheel : {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"})
      any = any || drive.quad.root->FindChild(wheel)->GetComponent<engine::WheelCollider>()->IsGrounded();
    spell = any ? 0.0f : spell + static_cast<float>(engine::Time::kFixedStep);
    f.airborne = std::max(f.airborne, spell);
    f.highest = std::max(f.highest, drive.quad.root->GetTransform().Position().y);
  }
  drive.engine.GetInput().SetKey("W", false);
  drive.Seconds(2.0);
  f.upright = drive.quad.root->GetTransform().Up().y > 0.9f;
  f.cargoAboard = watch.left == 0;
  return f;
}

/// Over a ramp a quad rides on with its wheels down and its cargo aboard; a jump taken fast
/// throws it into the air, and it lands upright with its cargo at the autopilot's speeds.
TEST(TrailFeatures, ARampIsRiddenOverAndAJumpLaunchesAQuadThatLandsWithItsCargo) {
  const auto quads = test_support::ShippedQuads();
  ASSERT_FALSE(quads.empty());
  const struct {
    game::FeatureKind kind;
    float speed;        ///< m/s on the run-up
    float airborneMin;  ///< seconds with every wheel off the ground, at least
    float airborneMax;  ///< and at most
    float rises;        ///< metres the root rises at least
  } cases[] = {{game::FeatureKind::Ramp, 6.0f, 0.0f, 0.05f, 0.3f},
               {game::FeatureKind::Ramp, 10.0f, 0.0f, 0.2f, 0.35f},
               {game::FeatureKind::Bridge, 8.0f, 0.0f, 0.05f, 0.3f},
               {game::FeatureKind::Jump, 6.0f, 0.0f, 0.05f, 0.55f},
               {game::FeatureKind::Jump, 10.0f, 0.3f, 1.0f, 0.8f}};
  for (const auto& quad : quads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(quad.name + " over a " + std::string(game::NameOf(c.kind)) + " at " + std::to_string(c.speed));
      const Flight f = RunOver(quad, c.kind, c.speed);
      EXPECT_GE(f.airborne, c.airborneMin);
      EXPECT_LE(f.airborne, c.airborneMax);
      EXPECT_GT(f.highest, c.rises);
      EXPECT_TRUE(f.upright);
      EXPECT_TRUE(f.cargoAboard);
    }
  }
}

}  // namespace
