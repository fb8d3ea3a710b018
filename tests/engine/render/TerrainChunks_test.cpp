// A terrain's chunks cover its grid, draw coarser with distance, and hang skirts deep enough that
// two neighbours drawn at any two detail levels leave no slit between them.
#include "engine/render/TerrainChunks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::TerrainChunks;

/// 65 x 65 samples one metre apart (2 x 2 chunks), rough enough that every coarse level errs.
std::shared_ptr<const engine::HeightGrid> Bumpy() {
  auto grid = std::make_shared<engine::HeightGrid>();
  grid->samplesX = grid->samplesZ = 2 * engine::kChunkCells + 1;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> bump(-1.5f, 1.5f);
  for (int i = 0; i < grid->samplesX * grid->samplesZ; ++i) grid->heights.push_back(bump(random));
  return grid;
}

/// Per point (x, z) of one chunk's level: the surface's height (its highest vertex there) and
/// the skirt's bottom (its lowest; the same where no skirt hangs).
using Heights = std::map<std::pair<int, int>, std::pair<float, float>>;
Heights LevelHeights(const TerrainChunks& t, const TerrainChunks::Chunk& chunk, std::size_t level) {
  Heights at;
  const auto [first, count] = chunk.levels[level];
  for (int i = first; i < first + count; ++i) {
    const glm::vec3 p = t.mesh.vertices[t.mesh.indices[static_cast<std::size_t>(i)]].position;
    const std::pair<int, int> key{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    auto [it, fresh] = at.try_emplace(key, p.y, p.y);
    it->second = {std::max(it->second.first, p.y), std::min(it->second.second, p.y)};
  }
  return at;
}

/// The level's surface height at X on the edge z = Z, straight between the knots it has there.
float EdgeHeight(const Heights& h, int x, int z) {
  int lo = x, hi = x;
  while (!h.count({lo, z})) --lo;
  while (!h.count({hi, z})) ++hi;
  const float a = h.at({lo, z}).first, b = h.at({hi, z}).first;
  return hi == lo ? a : a + (b - a) * static_cast<float>(x - lo) / static_cast<float>(hi - lo);
}

TEST(TerrainChunks, ChunksCoverTheGridAndEachLevelHasItsOwnShortRunOfVertices) {
  const auto grid = Bumpy();
  const TerrainChunks t = engine::BuildTerrainChunks(grid, 64.0f, 64.0f);
  ASSERT_EQ(t.chunks.size(), 4u);
  EXPECT_EQ(t.min.x, 0.0f);
  EXPECT_EQ(t.max.x, 64.0f);
  EXPECT_EQ(t.max.z, 64.0f);
  for (const auto& chunk : t.chunks) {
    ASSERT_EQ(chunk.levels.size(), engine::kTerrainSteps.size());
    EXPECT_FLOAT_EQ(chunk.max.x - chunk.min.x, 32.0f);
    for (std::size_t level = 0; level + 1 < chunk.levels.size(); ++level)
      EXPECT_GT(chunk.levels[level].second, chunk.levels[level + 1].second) << "each level coarser than the last";
    for (const auto& [first, count] : chunk.levels) {
      unsigned lo = ~0u, hi = 0;
      for (int i = first; i < first + count; ++i) {
        lo = std::min(lo, t.mesh.indices[static_cast<std::size_t>(i)]);
        hi = std::max(hi, t.mesh.indices[static_cast<std::size_t>(i)]);
      }
      ASSERT_LT(hi, t.mesh.vertices.size());
      EXPECT_LT(hi - lo, 33u * 33u + 4u * 33u) << "a draw's indices span only its own level's vertices";
    }
  }
}

TEST(TerrainChunks, SkirtsCloseTheSlitsBetweenNeighboursAtAnyTwoLevels) {
  const auto grid = Bumpy();
  const TerrainChunks t = engine::BuildTerrainChunks(grid, 64.0f, 64.0f);
  // Chunks 0 and 2 share the edge z = 32, x from 0 to 32.
  const auto& south = t.chunks[0];
  const auto& north = t.chunks[2];
  ASSERT_EQ(south.max.z, north.min.z);
  for (std::size_t a = 0; a < south.levels.size(); ++a)
    for (std::size_t b = 0; b < north.levels.size(); ++b) {
      const Heights hs = LevelHeights(t, south, a), hn = LevelHeights(t, north, b);
      for (int x = 0; x <= 32; ++x) {
        const float gap = std::abs(EdgeHeight(hs, x, 32) - EdgeHeight(hn, x, 32));
        const float skirt = hs.at({0, 32}).first - hs.at({0, 32}).second;
        EXPECT_LT(gap, skirt) << "levels " << a << " and " << b << " at x " << x;
      }
    }
}

TEST(TerrainChunks, DetailHalvesPastEachStepAndGroundHeightsFollowTheGrid) {
  const std::array<float, 3> steps{0.5f, 1.0f, 2.0f};
  const struct {
    float distance;
    std::size_t level;
  } cases[] = {{0.0f, 0}, {16.0f, 0}, {16.1f, 1}, {32.1f, 2}, {64.1f, 3}, {1e6f, 3}};
  for (const auto& c : cases) EXPECT_EQ(engine::ChunkDetail(4, c.distance, 32.0f, steps), c.level) << c.distance;
  EXPECT_EQ(engine::ChunkDetail(2, 1e6f, 32.0f, steps), 1u) << "never past the levels there are";

  const auto grid = Bumpy();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), {-10.0f, 5.0f, 0.0f});
  const auto h = engine::GroundHeightAt(*grid, {64.0f, 64.0f}, world, -9.0f, 2.0f);
  ASSERT_TRUE(h);
  EXPECT_FLOAT_EQ(*h, grid->heights[2 * 65 + 1] + 5.0f) << "on a sample, its height, moved with the ground";
  const auto between = engine::GroundHeightAt(*grid, {64.0f, 64.0f}, world, -9.5f, 2.0f);
  EXPECT_NEAR(*between, 0.5f * (grid->heights[2 * 65] + grid->heights[2 * 65 + 1]) + 5.0f, 1e-5f);
  EXPECT_FALSE(engine::GroundHeightAt(*grid, {64.0f, 64.0f}, world, -11.0f, 2.0f)) << "off the ground";
}

}  // namespace
