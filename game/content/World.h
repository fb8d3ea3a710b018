// The map every level shares: terrain, the mountain and snow environments, lights, the start pad and the play area.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"

namespace game {

/// Terrain grid: kTerrainSamples × kTerrainSamples heights, kTerrainSpacing apart, centred on the origin.
inline constexpr int kTerrainSamples = 513;
inline constexpr float kTerrainSpacing = 2.0f;                                             ///< metres
inline constexpr float kTerrainHalfSize = 0.5f * kTerrainSpacing * (kTerrainSamples - 1);  ///< metres

inline constexpr float kPlayAreaHalfSize = 440.0f;  ///< metres from the origin to each side of the play area

/// Where every level may put a point; the WorldBounds volumes stand just outside it.
struct PlayArea {
  glm::vec2 min;  ///< metres, world x and z
  glm::vec2 max;  ///< metres, world x and z
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
PlayArea GetPlayArea();

/// The flat pad SpawnTruck stands on: nothing of any level or environment lies within kStartPadRadius.
inline constexpr glm::vec2 kStartXZ{0.0f, 0.0f};     ///< metres, world x and z
inline constexpr float kStartPadRadius = 20.0f;      ///< metres
inline constexpr float kStartHeadingDegrees = 0.0f;  ///< about y, 0 = +z

enum class ObstacleKind { Rock, Tree };

/// A rock or tree: a solid collider round a vertical axis.
struct Obstacle {
  ObstacleKind kind;
  glm::vec2 centre;  ///< metres, world x and z
  float radius;      ///< metres, of the collider in plan
  float height;      ///< metres, of the collider above the ground
};

/// Deterministic on every machine; the same list on every call.
const std::vector<Obstacle>& MountainObstacles();
const std::vector<Obstacle>& SnowObstacles();

/// Metres: the terrain surface at world X, Z (the same in both environments), interpolated over
/// the grid's triangles exactly as the ground collider is; outside the grid, the nearest edge.
float GroundHeight(float x, float z);
/// Metres: as GroundHeight, over HEIGHTS laid out as TerrainGrid's are.
float GridHeight(const std::vector<float>& heights, float x, float z);
/// Metres: where the chassis centre of a quad standing at world XZ starts, about half a metre above the ground.
glm::vec3 SpawnPoint(glm::vec2 xz);
/// Degrees: the steepest slope of the terrain at world X, Z.
float GroundSlopeDegrees(float x, float z);
/// The grid the ground colliders and the ground meshes share, row by row: heights[z * kTerrainSamples + x],
/// its first sample at world (-kTerrainHalfSize, -kTerrainHalfSize).
const std::shared_ptr<const engine::HeightGrid>& TerrainGrid();

struct BuiltWorld {
  engine::GameObject* root = nullptr;  ///< "World"
  engine::GameObject* MountainEnv =
      nullptr;                            ///< on as built: grass ground (game/content/Surfaces.h), its rocks and trees
  engine::GameObject* SnowEnv = nullptr;  ///< off as built: same heights, snow ground, its rocks and trees
  engine::GameObject* SnowParticle = nullptr;  ///< off as built, carries an engine::ParticleSystem
  engine::Light* light1 = nullptr;             ///< directional sun, intensity 1.75 as built
  engine::Light* light2 = nullptr;             ///< fill light, intensity 1.75 as built
  std::string skyMountain;                     ///< skybox material names
  std::string skySnow;
  glm::vec3 start{0.0f};                             ///< metres: the chassis-centre spawn point on the pad
  float startHeadingDegrees = kStartHeadingDegrees;  ///< about y, 0 = +z
};

/// Builds "World" with both environments, the lights, the falling snow and the "WorldBounds"
/// trigger volumes round the play area. Sets RenderSettings::skyboxMaterial to skyMountain, and
/// the looks of both skies, when that service is installed. Call during a scene build or between frames.
BuiltWorld BuildWorld(engine::Engine& engine);

}  // namespace game
