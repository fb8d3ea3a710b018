// The shared map's numbers: a seeded noise terrain with a flat start pad, and the rocks and trees of each environment.
#include "game/content/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>

#include <glm/geometric.hpp>

#include "game/content/LaidTrails.h"
#include "game/content/LevelData.h"

namespace game {
namespace {

// Integer hashing and plain arithmetic only, so every machine grows the same map.
constexpr std::uint32_t kTerrainSeed = 0x51ed270bu;
constexpr std::uint32_t kMountainSeed = 0x2c1b3c6du;
constexpr std::uint32_t kSnowSeed = 0x9e3779b9u;

std::uint32_t Hash(int x, int z, std::uint32_t seed) {
  std::uint32_t h =
      seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(z) * 0xd8163841u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

/// [0, 1)
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// Gradient noise in about [-1, 1], one lattice cell per unit.
float Noise(float x, float z, std::uint32_t seed) {
  constexpr float q = 0.7071f;  // a unit diagonal
  static constexpr float kGradients[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {q, q}, {-q, q}, {q, -q}, {-q, -q}};
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const float u = x - fx, v = z - fz;
  auto corner = [&](int cx, int cz) {
    const float* g = kGradients[Hash(ix + cx, iz + cz, seed) & 7u];
    return g[0] * (u - static_cast<float>(cx)) + g[1] * (v - static_cast<float>(cz));
  };
  const float a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
  const float su = Fade(u), sv = Fade(v);
  return 1.4f * ((a + (b - a) * su) + ((c + (d - c) * su) - (a + (b - a) * su)) * sv);
}

/// Four octaves, normalised to about [-1, 1].
float Fractal(float x, float z, std::uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, frequency = 1.0f;
  for (std::uint32_t octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(x * frequency, z * frequency, seed + octave * 0x632be5abu);
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  return sum / 1.875f;
}

/// The height before sampling: gentle rolls near the start, hills that grow with the distance
/// from it, and a shallow bowl so the map's rim stands above its middle.
float SourceHeight(float x, float z) {
  const float r = glm::length(glm::vec2(x, z) - kStartXZ);
  const float amplitude = 3.0f + 30.0f * Smoothstep(60.0f, 460.0f, r);
  const float hills = amplitude * Fractal(x / 170.0f + 11.3f, z / 170.0f + 5.7f, kTerrainSeed) + 0.00004f * r * r;
  // Starting the rise a cell and a half out keeps every grid cell within the pad's radius flat.
  return hills * Smoothstep(kStartPadRadius + 3.0f, kStartPadRadius + 43.0f, r);
}

std::shared_ptr<const engine::HeightGrid> MakeGrid() {
  auto grid = std::make_shared<engine::HeightGrid>();
  grid->samplesX = grid->samplesZ = kTerrainSamples;
  grid->heights.resize(static_cast<std::size_t>(kTerrainSamples) * kTerrainSamples);
  for (int z = 0; z < kTerrainSamples; ++z)
    for (int x = 0; x < kTerrainSamples; ++x)
      grid->heights[static_cast<std::size_t>(z) * kTerrainSamples + x] =
          SourceHeight(static_cast<float>(x) * kTerrainSpacing - kTerrainHalfSize,
                       static_cast<float>(z) * kTerrainSpacing - kTerrainHalfSize);
  LevelUnderTrails(ShippedTrails(), grid->heights);
  return grid;
}

constexpr float kObstacleCell = 14.0f;  ///< metres between candidate spots of rocks and trees

/// How a band of levels dresses the land its trails run through, out to kDressing metres from a trail.
struct BandLook {
  int last;         ///< the band's last level; it starts after the band before
  float woodScale;  ///< times the woods' density there
  float leastWood;  ///< the least share of candidate spots that stand a rock or tree
  float treeShare;  ///< the share of those that are trees; below 0, the environment's own
};
constexpr float kDressing = 35.0f;
/// Open meadows and farmland; forest; the snow band as the environment has it; bare rocky ridges.
constexpr BandLook kBands[] = {
    {5, 0.35f, 0.0f, -1.0f}, {10, 1.0f, 0.7f, -1.0f}, {15, 1.0f, 0.0f, -1.0f}, {kLevelCount, 1.0f, 0.3f, 0.2f}};

/// A jittered grid of candidates kept where a low-frequency noise says "wood"; the open
/// meadows between the woods are where the routes run, and no rock or tree stands on a trail.
/// Near a trail, its band of levels sets how wooded and how rocky the land is.
std::vector<Obstacle> Scatter(std::uint32_t seed, float treeShare) {
  std::vector<Obstacle> out;
  const int cells = static_cast<int>(2.0f * (kPlayAreaHalfSize + 20.0f) / kObstacleCell);
  for (int cz = 0; cz < cells; ++cz)
    for (int cx = 0; cx < cells; ++cx) {
      const float x = -(kPlayAreaHalfSize + 20.0f) +
                      (static_cast<float>(cx) + 0.15f + 0.7f * Unit(Hash(cx, cz, seed))) * kObstacleCell;
      const float z = -(kPlayAreaHalfSize + 20.0f) +
                      (static_cast<float>(cz) + 0.15f + 0.7f * Unit(Hash(cx, cz, seed + 1))) * kObstacleCell;
      if (glm::length(glm::vec2(x, z) - kStartXZ) < kStartPadRadius + 25.0f) continue;
      const float wood = Fractal(x / 150.0f + 3.1f, z / 150.0f - 7.9f, seed + 2);
      float density = 0.6f * Smoothstep(0.0f, 0.35f, wood), trees = treeShare;
      if (const int level = NearestLevel(ShippedTrails(), {x, z}, kDressing); level > 0) {
        const BandLook& band =
            *std::find_if(std::begin(kBands), std::end(kBands), [&](const BandLook& b) { return level <= b.last; });
        density = std::max(density * band.woodScale, band.leastWood);
        if (band.treeShare >= 0.0f) trees = band.treeShare;
      }
      if (Unit(Hash(cx, cz, seed + 3)) >= density) continue;
      const float pick = Unit(Hash(cx, cz, seed + 4));
      const float size = Unit(Hash(cx, cz, seed + 5));
      const Obstacle ob =
          pick < trees ? Obstacle{ObstacleKind::Tree, {x, z}, 0.35f + 0.2f * size, 6.0f + 5.0f * size}
                       : Obstacle{ObstacleKind::Rock, {x, z}, 0.8f + 1.4f * size, 0.8f + 1.4f * size};  // half sunk
      // The trails of every level run through the woods in clearings of their own.
      if (!OnATrail(ShippedTrails(), ob.centre, ob.radius)) out.push_back(ob);
    }
  return out;
}

}  // namespace

const std::shared_ptr<const engine::HeightGrid>& TerrainGrid() {
  static const std::shared_ptr<const engine::HeightGrid> grid = MakeGrid();
  return grid;
}

PlayArea GetPlayArea() { return {{-kPlayAreaHalfSize, -kPlayAreaHalfSize}, {kPlayAreaHalfSize, kPlayAreaHalfSize}}; }

const std::vector<Obstacle>& MountainObstacles() {
  static const std::vector<Obstacle> list = Scatter(kMountainSeed, 0.6f);
  return list;
}

const std::vector<Obstacle>& SnowObstacles() {
  static const std::vector<Obstacle> list = Scatter(kSnowSeed, 0.75f);
  return list;
}

float GroundHeight(float x, float z) { return GridHeight(TerrainGrid()->heights, x, z); }

float GridHeight(const std::vector<float>& h, float x, float z) {
  const float last = static_cast<float>(kTerrainSamples - 1);
  const float gx = std::clamp((x + kTerrainHalfSize) / kTerrainSpacing, 0.0f, last);
  const float gz = std::clamp((z + kTerrainHalfSize) / kTerrainSpacing, 0.0f, last);
  const int ix = std::min(static_cast<int>(gx), kTerrainSamples - 2);
  const int iz = std::min(static_cast<int>(gz), kTerrainSamples - 2);
  const float u = gx - static_cast<float>(ix), v = gz - static_cast<float>(iz);
  auto at = [&](int dx, int dz) { return h[static_cast<std::size_t>(iz + dz) * kTerrainSamples + (ix + dx)]; };
  // The collider splits each cell along the diagonal from (x+1, z) to (x, z+1).
  if (u + v <= 1.0f) return at(0, 0) + u * (at(1, 0) - at(0, 0)) + v * (at(0, 1) - at(0, 0));
  return at(1, 1) + (1.0f - u) * (at(0, 1) - at(1, 1)) + (1.0f - v) * (at(1, 0) - at(1, 1));
}

float GroundSlopeDegrees(float x, float z) {
  const float d = 1.0f;
  const float gx = (GroundHeight(x + d, z) - GroundHeight(x - d, z)) / (2.0f * d);
  const float gz = (GroundHeight(x, z + d) - GroundHeight(x, z - d)) / (2.0f * d);
  return glm::degrees(std::atan(std::sqrt(gx * gx + gz * gz)));
}

}  // namespace game
