// The shared map: how it is built, and that the ground the physics sees is the ground GroundHeight reports.
#include "game/content/World.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderState.h"
#include "game/content/Surfaces.h"

namespace {

// The world is built after the render state is installed, and only the mountain set is live at
// first. Snow is present but switched off, so a later change of environment needs SetActive calls
// and no second build.
TEST(World, BuildsTheMountainSetUpWithSnowReadyButOff) {
  engine::Engine engine;
  // This reference is taken before the build and read after it, so the skybox check below sees
  // what BuildWorld wrote into the engine's own settings.
  engine::RenderSettings& render = engine::InstallRenderState(engine).settings;
  const game::BuiltWorld w = game::BuildWorld(engine);
  ASSERT_TRUE(w.root && w.MountainEnv && w.SnowEnv && w.SnowParticle && w.light1 && w.light2);
  EXPECT_EQ(w.root->Name(), "World");
  EXPECT_TRUE(w.MountainEnv->ActiveInHierarchy());
  EXPECT_FALSE(w.SnowEnv->ActiveSelf());
  EXPECT_FALSE(w.SnowParticle->ActiveSelf());
  EXPECT_NE(w.SnowParticle->GetComponent<engine::ParticleSystem>(), nullptr);
  for (engine::Light* light : {w.light1, w.light2}) EXPECT_FLOAT_EQ(light->intensity, 1.75f);
  EXPECT_EQ(w.light1->type, engine::LightType::Directional);
  EXPECT_NE(w.skyMountain, w.skySnow);
  EXPECT_EQ(render.skyboxMaterial, w.skyMountain);
  EXPECT_EQ(engine.FindObjectsWithTag("WorldBounds").size(), 4u);
  // SnowEnv is still inactive here, so FindChild and GetComponent have to work on a switched-off
  // object too.
  for (auto [env, material] : {std::pair{w.MountainEnv, "TerrainGrass"}, std::pair{w.SnowEnv, "TerrainSnow"}}) {
    const auto* ground = env->FindChild("Ground")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->material.name, material);
    EXPECT_EQ(ground->mesh.terrain, game::TerrainGrid()) << "both grounds draw the one shared grid";
  }
}

// InstallRenderState is not called here, so BuildWorld has to cope with an engine that holds no
// render settings and still return its sky names.
TEST(World, BuildsWithoutRenderSettingsInstalled) {
  engine::Engine engine;
  EXPECT_EQ(game::BuildWorld(engine).skyMountain, "SkyMountain");
}

/// Rays straight down, on and between grid samples, meet the active ground where GroundHeight says,
/// with the surface (and so the grip) of the environment that is switched on.
TEST(World, TheGroundColliderIsTheTerrainOfGroundHeightInEitherEnvironment) {
  engine::Engine engine;
  const game::BuiltWorld w = game::BuildWorld(engine);
  auto& physics = engine::PhysicsWorld::Of(engine);
  auto probe = [&](game::Surface expected) {
    // The uneven steps give 15 values of x and 18 of z, 270 rays in all, which land at changing
    // offsets within the grid cells. Round steps could keep hitting the samples and miss an error
    // between them.
    for (float x = -430.0f; x <= 430.0f; x += 61.3f)
      for (float z = -430.0f; z <= 430.0f; z += 47.9f) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << z);
        // The ray runs from height 500 down to -500, so ground anywhere between the two is met.
        const auto hit = physics.Raycast({x, 500.0f, z}, {0, -1, 0}, 1000.0f);
        ASSERT_TRUE(hit);
        if (hit->collider->Owner().Name() != "Ground") continue;  // a rock or a tree stands here
        EXPECT_NEAR(hit->point.y, game::GroundHeight(x, z), 0.01f);
        EXPECT_EQ(game::SurfaceOf(hit->collider), expected);
        EXPECT_FLOAT_EQ(hit->collider->Settings().grip, game::LookOf(expected).grip);
      }
  };
  probe(game::Surface::Grass);
  // Both switches come before the second probe. The two grounds share one grid, so with both
  // active a ray could meet either surface at the same height.
  w.MountainEnv->SetActive(false);
  w.SnowEnv->SetActive(true);
  probe(game::Surface::Snow);
}

TEST(World, EachEnvironmentBringsOnlyItsOwnRocksAndTrees) {
  engine::Engine engine;
  const game::BuiltWorld w = game::BuildWorld(engine);
  auto& physics = engine::PhysicsWorld::Of(engine);
  const game::Obstacle& tree = game::MountainObstacles().front();
  // The obstacle's centre is a ground-plane position: its second component is the world's z, not a
  // height.
  auto topAt = [&](glm::vec2 p) {
    return physics.Raycast({p.x, 500.0f, p.y}, {0, -1, 0}, 1000.0f)->collider->Owner().Name();
  };
  EXPECT_NE(topAt(tree.centre), "Ground");
  w.MountainEnv->SetActive(false);
  w.SnowEnv->SetActive(true);
  // The same spot is probed again: the mountain tree has to leave the physics along with its
  // environment, not just stop being drawn.
  EXPECT_EQ(topAt(tree.centre), "Ground");
  EXPECT_NE(topAt(game::SnowObstacles().front().centre), "Ground");
}

TEST(World, TheStartPadIsFlatAndTheHillsSteepenAwayFromIt) {
  const glm::vec2 s = game::kStartXZ;
  float nearSteepest = 0.0f, farSteepest = 0.0f;
  for (int a = 0; a < 72; ++a) {
    // The angle goes round in 72 steps of 5 degrees, starting along +z; step 18 is 90 degrees and
    // points along +x.
    const glm::vec2 dir{std::sin(glm::radians(5.0f * a)), std::cos(glm::radians(5.0f * a))};
    // The heights are compared exactly, with no tolerance, so the rim at kStartPadRadius still
    // counts as part of the flat pad.
    EXPECT_EQ(game::GroundHeight(s.x + game::kStartPadRadius * dir.x, s.y + game::kStartPadRadius * dir.y),
              game::GroundHeight(s.x, s.y));
    for (float r = 25.0f; r <= 100.0f; r += 5.0f)
      nearSteepest = std::max(nearSteepest, game::GroundSlopeDegrees(s.x + r * dir.x, s.y + r * dir.y));
    for (float r = 300.0f; r <= 430.0f; r += 5.0f)
      farSteepest = std::max(farSteepest, game::GroundSlopeDegrees(s.x + r * dir.x, s.y + r * dir.y));
  }
  // The two limits differ in kind: below 8 degrees binds every near sample, while above 15 needs
  // just one steep sample far out.
  EXPECT_LT(nearSteepest, 8.0f);
  EXPECT_GT(farSteepest, 15.0f);
  engine::Engine engine;
  const game::BuiltWorld w = game::BuildWorld(engine);
  EXPECT_NEAR(w.start.y - game::GroundHeight(w.start.x, w.start.z), 0.5f, 1e-4f);
}

}  // namespace
