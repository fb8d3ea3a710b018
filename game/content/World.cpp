// The shared map: a seeded noise terrain with a flat start pad, rocks and trees per environment, lights and bounds.
#include "game/content/World.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/Names.h"
#include "game/content/Surfaces.h"

namespace game {
namespace {

/// One look of the shared ground and its obstacles.
struct EnvLook {
  const char* name;
  // Drives only the physics, through GroundSettings; groundSurface below is the separate value the
  // renderer's material gets, so a new look has to set both to agree.
  Surface ground;
  const char* groundMaterial;
  engine::SurfaceKind groundSurface;
  glm::vec4 groundColour;
  glm::vec4 rockColour;
  glm::vec4 treeColour;
  // A function rather than a list, so the obstacles are fetched only when BuildEnv walks them.
  const std::vector<Obstacle>& (*obstacles)();
};

engine::MeshRenderer& Draw(engine::GameObject& o, engine::Mesh mesh, const char* material, glm::vec4 colour,
                           engine::SurfaceKind surface) {
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.name = material;
  renderer.material.baseColour = colour;
  renderer.material.surface = surface;
  return renderer;
}

// The object stands at ground height, so everything placed on it is measured up from its foot.
void BuildObstacle(engine::Engine& engine, engine::GameObject& parent, const Obstacle& ob, const EnvLook& look) {
  const bool tree = ob.kind == ObstacleKind::Tree;
  auto& o = engine.CreateObject(tree ? "Tree" : "Rock", &parent);
  o.GetTransform().SetPosition({ob.centre.x, GroundHeight(ob.centre.x, ob.centre.y), ob.centre.y});
  engine::ColliderSettings solid;
  if (tree) {
    // A 6 m tree has its collider centred 3 m up; left at the object's origin, it would be centred
    // on the ground.
    solid.center = {0.0f, 0.5f * ob.height, 0.0f};
    o.AddComponent<engine::Collider>(engine::CapsuleShape{ob.radius, ob.height}, solid);
    // Primitives stand centred on their object: the trunk and the crown ride on children.
    auto& trunk = engine.CreateObject("Trunk", &o);
    trunk.GetTransform().SetLocalPosition({0.0f, 0.5f * ob.height, 0.0f});
    // The primitive takes full widths where the capsule takes a radius, hence the doubling: the
    // drawn trunk is as wide as its collider.
    Draw(trunk,
         engine::Mesh::Primitive(engine::PrimitiveKind::Cylinder, {2.0f * ob.radius, ob.height, 2.0f * ob.radius}),
         "Tree", {0.35f, 0.25f, 0.15f, 1.0f}, engine::SurfaceKind::Rough);
    auto& crown = engine.CreateObject("Crown", &o);
    // For a 6 m tree the crown is a 3 m ball centred 4.8 m up, from 3.3 m to 6.3 m, so it hides
    // the trunk's top. It gets no collider of its own.
    crown.GetTransform().SetLocalPosition({0.0f, 0.8f * ob.height, 0.0f});
    Draw(crown, engine::Mesh::Primitive(engine::PrimitiveKind::Sphere, glm::vec3(0.5f * ob.height)), "Tree",
         look.treeColour, engine::SurfaceKind::Rough);
  } else {
    // Half sunk, so the ground's slope never shows a gap under it.
    o.AddComponent<engine::Collider>(engine::SphereShape{ob.radius}, solid);
    Draw(o, engine::Mesh::Primitive(engine::PrimitiveKind::Sphere, glm::vec3(2.0f * ob.radius)), "Rock",
         look.rockColour, engine::SurfaceKind::Rough);
  }
}

// Both environments take their heights from the same TerrainGrid and differ only in surface,
// colours and obstacles, so a height from GroundHeight serves either one.
engine::GameObject& BuildEnv(engine::Engine& engine, engine::GameObject& root, const EnvLook& look) {
  auto& env = engine.CreateObject(look.name, &root);
  auto& ground = engine.CreateObject("Ground", &env);
  // The grid spreads from the object's origin towards +x and +z.
  ground.GetTransform().SetPosition({-kTerrainHalfSize, 0.0f, -kTerrainHalfSize});
  const engine::ColliderSettings surface = GroundSettings(look.ground);
  const float size = 2.0f * kTerrainHalfSize;
  // The collider and the drawn ground below share one grid and one size; changing either alone
  // would part what is seen from what is driven on.
  ground.AddComponent<engine::Collider>(
      engine::HeightfieldShape{kTerrainSamples, kTerrainSamples, {size, size}, TerrainGrid()->heights}, surface);
  Draw(ground, engine::Mesh::Ground(TerrainGrid(), size, size), look.groundMaterial, look.groundColour,
       look.groundSurface);
  auto& obstacles = engine.CreateObject("Obstacles", &env);
  for (const Obstacle& ob : look.obstacles()) BuildObstacle(engine, obstacles, ob, look);
  return env;
}

/// Four slabs in the strip between the play area and the terrain's edge, tall enough for any hill.
void BuildBounds(engine::Engine& engine, engine::GameObject& root) {
  // Both calls must hand back the same, non-empty grid, since the two iterators are compared with
  // each other and then read.
  const auto [lo, hi] = std::minmax_element(TerrainGrid()->heights.begin(), TerrainGrid()->heights.end());
  // With ground from -5 m to 30 m the slabs run from -25 m to 90 m.
  const float bottom = *lo - 20.0f, top = *hi + 60.0f;
  // The terrain's half size must exceed the play area's by more than 10 m, or the slabs' thickness
  // falls to zero or below. With 400 m and 450 m, say, they reach from 402 m to 442 m: 40 m thick,
  // centred at 422 m.
  const float inner = kPlayAreaHalfSize + 2.0f, outer = kTerrainHalfSize - 8.0f;
  const float mid = 0.5f * (inner + outer), thick = outer - inner, span = 2.0f * outer;
  const struct {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
  } slabs[] = {
      {"WorldBoundsNorth", {0.0f, 0.5f * (bottom + top), mid}, {span, top - bottom, thick}},
      {"WorldBoundsSouth", {0.0f, 0.5f * (bottom + top), -mid}, {span, top - bottom, thick}},
      {"WorldBoundsEast", {mid, 0.5f * (bottom + top), 0.0f}, {thick, top - bottom, span}},
      {"WorldBoundsWest", {-mid, 0.5f * (bottom + top), 0.0f}, {thick, top - bottom, span}},
  };
  engine::ColliderSettings trigger;
  trigger.isTrigger = true;
  for (const auto& s : slabs) {
    auto& o = engine.CreateObject(s.name, &root);
    o.SetTag(std::string(kBoundsTag));
    o.GetTransform().SetPosition(s.centre);
    o.AddComponent<engine::Collider>(engine::BoxShape{s.size}, trigger);
  }
}

engine::Light& BuildLight(engine::Engine& engine, engine::GameObject& root, const char* name, float pitch, float yaw,
                          glm::vec3 colour) {
  auto& o = engine.CreateObject(name, &root);
  // Pitch turns first, then yaw about the vertical, so the tilt from the horizontal stays the
  // pitch whatever the yaw. Swapped, the two would mix.
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
  auto& light = o.AddComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.colour = colour;
  light.intensity = 1.75f;
  return light;
}

}  // namespace

// The vector's y is world z. Ground at 12.3 m gives a spawn height of 12.8 m.
glm::vec3 SpawnPoint(glm::vec2 xz) {
  // The chassis centre rides about half a metre above the ground.
  return {xz.x, GroundHeight(xz.x, xz.y) + 0.5f, xz.y};
}

BuiltWorld BuildWorld(engine::Engine& engine) {
  // Designated initialisers have to follow the order in which EnvLook declares its members.
  static const EnvLook kMountain{.name = "MountainEnv",
                                 .ground = Surface::Grass,
                                 .groundMaterial = "TerrainGrass",
                                 .groundSurface = engine::SurfaceKind::Grass,
                                 .groundColour = {0.42f, 0.55f, 0.28f, 1.0f},
                                 .rockColour = {0.5f, 0.48f, 0.45f, 1.0f},
                                 .treeColour = {0.2f, 0.45f, 0.2f, 1.0f},
                                 .obstacles = &MountainObstacles};
  static const EnvLook kSnow{.name = "SnowEnv",
                             .ground = Surface::Snow,
                             .groundMaterial = "TerrainSnow",
                             .groundSurface = engine::SurfaceKind::Snow,
                             .groundColour = {0.93f, 0.95f, 1.0f, 1.0f},
                             .rockColour = {0.6f, 0.62f, 0.66f, 1.0f},
                             .treeColour = {0.75f, 0.85f, 0.8f, 1.0f},
                             .obstacles = &SnowObstacles};
  BuiltWorld w;
  w.root = &engine.CreateObject("World");
  w.MountainEnv = &BuildEnv(engine, *w.root, kMountain);
  w.SnowEnv = &BuildEnv(engine, *w.root, kSnow);
  // Both grounds lie in the same place, so one environment starts switched off; the snowfall and
  // the chosen sky below are set to match the mountain.
  w.SnowEnv->SetActive(false);

  w.SnowParticle = &engine.CreateObject("SnowParticle", w.root);
  w.SnowParticle->GetTransform().SetPosition({kStartXZ.x, 30.0f, kStartXZ.y});
  // Flakes in a box that rides with the camera, so the snowfall never thins out however far
  // the quad drives; they fall at about 1.6 m/s in a light breeze.
  auto& snow = w.SnowParticle->AddComponent<engine::ParticleSystem>();
  snow.maxParticles = 1600;
  snow.followVolume = {16.0f, 10.0f, 16.0f};
  // The sideways drift is about 0.67 m/s, which slants the fall some 23 degrees from the vertical.
  snow.startVelocity = {0.6f, -1.6f, 0.3f};
  snow.velocityJitter = 0.35f;
  snow.startSize = 0.1f;
  snow.endSize = 0.1f;
  snow.softness = 0.3f;
  snow.nearFade = 1.5f;
  snow.colour = {1.0f, 1.0f, 1.0f, 0.9f};
  w.SnowParticle->SetActive(false);

  w.light1 = &BuildLight(engine, *w.root, "light1", 50.0f, 30.0f, {1.0f, 0.96f, 0.88f});
  // Yawed 180 degrees from light1, lower and bluer, so it lights the sides that one leaves dark.
  w.light2 = &BuildLight(engine, *w.root, "light2", 30.0f, 210.0f, {0.7f, 0.78f, 0.9f});
  // Bounds and lights hang on the root rather than on an environment, so switching between the two
  // leaves them in place.
  BuildBounds(engine, *w.root);

  // These names are the keys into skyLooks, and are set even without render settings, in which
  // case the world is built with no sky looks registered.
  w.skyMountain = "SkyMountain";
  w.skySnow = "SkySnow";
  if (auto* settings = engine.GetService<engine::RenderSettings>()) {
    // A clear blue day over the hills; a pale, overcast one over the snow.
    settings->skyLooks[w.skyMountain] = {{0.22f, 0.45f, 0.80f}, {0.72f, 0.84f, 0.95f}, {0.55f, 0.62f, 0.60f}};
    settings->skyLooks[w.skySnow] = {{0.50f, 0.60f, 0.72f}, {0.86f, 0.89f, 0.93f}, {0.80f, 0.83f, 0.88f}};
    settings->skyboxMaterial = w.skyMountain;
  }
  w.start = SpawnPoint(kStartXZ);
  w.startHeadingDegrees = kStartHeadingDegrees;
  return w;
}

}  // namespace game
