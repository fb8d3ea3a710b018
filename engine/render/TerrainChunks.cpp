// Chunked terrain: each detail level of each chunk gets its own run of vertices with a skirt below its rim.
#include "engine/render/TerrainChunks.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

/// The grid's samples by column and row, clamped at the edges.
struct Samples {
  const HeightGrid& grid;
  float dx, dz;  ///< metres between samples
  float Height(int x, int z) const {
    return grid.heights[static_cast<std::size_t>(std::clamp(z, 0, grid.samplesZ - 1) * grid.samplesX +
                                                 std::clamp(x, 0, grid.samplesX - 1))];
  }
};

std::vector<LitVertex> LitSamples(const Samples& s) {
  const int nx = s.grid.samplesX, nz = s.grid.samplesZ;
  std::vector<LitVertex> samples;
  samples.reserve(static_cast<std::size_t>(nx * nz));
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      glm::vec3 n = glm::normalize(glm::vec3((s.Height(x - 1, z) - s.Height(x + 1, z)) / (2.0f * s.dx), 1.0f,
                                             (s.Height(x, z - 1) - s.Height(x, z + 1)) / (2.0f * s.dz)));
      const glm::vec3 at{static_cast<float>(x) * s.dx, s.Height(x, z), static_cast<float>(z) * s.dz};
      samples.push_back({at, n, GrainAt(at)});
    }
  return samples;
}

/// FROM, FROM + STEP, ... and TO itself.
std::vector<int> Knots(int from, int to, int step) {
  std::vector<int> at;
  for (int i = from; i < to; i += step) at.push_back(i);
  at.push_back(to);
  return at;
}

/// The cells CX..EX by CZ..EZ of a chunk.
struct CellSpan {
  int cx, cz, ex, ez;
};

/// Metres a skirt hangs below the chunk's rim. Neighbours at other detail levels leave slits
/// along the shared edge, each side off the true heights by at most its coarse edge's error: a
/// skirt hung twice the worst error below every edge closes them.
float SkirtDepth(const Samples& s, const CellSpan& c) {
  float error = 0.0f;
  for (int step : kTerrainSteps)
    for (int edge = 0; edge < 4; ++edge) {
      const bool alongX = edge < 2;
      const int fixed = edge == 0 ? c.cz : edge == 1 ? c.ez : edge == 2 ? c.cx : c.ex;
      const auto h = [&](int i) { return alongX ? s.Height(i, fixed) : s.Height(fixed, i); };
      const std::vector<int> knots = alongX ? Knots(c.cx, c.ex, step) : Knots(c.cz, c.ez, step);
      for (std::size_t k = 0; k + 1 < knots.size(); ++k)
        for (int i = knots[k]; i <= knots[k + 1]; ++i) {
          const float t = static_cast<float>(i - knots[k]) / static_cast<float>(knots[k + 1] - knots[k]);
          error = std::max(error, std::abs(h(i) - glm::mix(h(knots[k]), h(knots[k + 1]), t)));
        }
    }
  return 2.0f * error + 0.1f;
}

/// One detail level of a chunk appended to MESH: its own run of vertices (the border ones
/// repeated), so a draw whose indices span a short run has each vertex shaded once, where
/// indices into the whole grid's rows made a software rasteriser shade the rows between as well.
std::pair<int, int> AddLevel(LitMesh& mesh, const std::vector<LitVertex>& samples, int nx, const CellSpan& c, int step,
                             float skirt) {
  std::vector<LitVertex>& v = mesh.vertices;
  std::vector<unsigned>& idx = mesh.indices;
  const int first = static_cast<int>(idx.size());
  const auto base = static_cast<unsigned>(v.size());
  const std::vector<int> xs = Knots(c.cx, c.ex, step), zs = Knots(c.cz, c.ez, step);
  for (int z : zs)
    for (int x : xs) v.push_back(samples[static_cast<std::size_t>(z * nx + x)]);
  const auto row = static_cast<unsigned>(xs.size()), rows = static_cast<unsigned>(zs.size());
  for (unsigned j = 0; j + 1 < rows; ++j)
    for (unsigned i = 0; i + 1 < row; ++i) {
      const unsigned a = base + j * row + i, b = a + row;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  // The rim in the order that winds each skirt facing away from the chunk.
  std::vector<unsigned> rim;
  for (unsigned i = 0; i < row; ++i) rim.push_back(base + i);
  for (unsigned j = 1; j < rows; ++j) rim.push_back(base + j * row + row - 1);
  for (unsigned i = row - 1; i-- > 0;) rim.push_back(base + (rows - 1) * row + i);
  for (unsigned j = rows - 1; j-- > 0;) rim.push_back(base + j * row);
  const auto hang = static_cast<unsigned>(v.size());
  for (unsigned top : rim) {
    LitVertex low = v[top];
    low.position.y -= skirt;
    v.push_back(low);
  }
  for (unsigned k = 0; k + 1 < rim.size(); ++k) {
    const unsigned a = rim[k], b = rim[k + 1], a2 = hang + k, b2 = a2 + 1;
    idx.insert(idx.end(), {a, b, a2, b, b2, a2});
  }
  return {first, static_cast<int>(idx.size()) - first};
}

}  // namespace

TerrainChunks BuildTerrainChunks(const std::shared_ptr<const HeightGrid>& grid, float sizeX, float sizeZ) {
  const int nx = grid->samplesX, nz = grid->samplesZ;
  const Samples s{*grid, sizeX / static_cast<float>(nx - 1), sizeZ / static_cast<float>(nz - 1)};
  const std::vector<LitVertex> samples = LitSamples(s);
  TerrainChunks t;
  t.grid = grid;
  for (int cz = 0; cz < nz - 1; cz += kChunkCells)
    for (int cx = 0; cx < nx - 1; cx += kChunkCells) {
      const CellSpan c{cx, cz, std::min(cx + kChunkCells, nx - 1), std::min(cz + kChunkCells, nz - 1)};
      TerrainChunks::Chunk chunk;
      float lo = 1e9f, hi = -1e9f;
      for (int z = c.cz; z <= c.ez; ++z)
        for (int x = c.cx; x <= c.ex; ++x) {
          lo = std::min(lo, s.Height(x, z));
          hi = std::max(hi, s.Height(x, z));
        }
      chunk.min = {static_cast<float>(c.cx) * s.dx, lo, static_cast<float>(c.cz) * s.dz};
      chunk.max = {static_cast<float>(c.ex) * s.dx, hi, static_cast<float>(c.ez) * s.dz};
      const float skirt = SkirtDepth(s, c);
      for (int step : kTerrainSteps) chunk.levels.push_back(AddLevel(t.mesh, samples, nx, c, step, skirt));
      t.min = t.chunks.empty() ? chunk.min : glm::min(t.min, chunk.min);
      t.max = t.chunks.empty() ? chunk.max : glm::max(t.max, chunk.max);
      t.chunks.push_back(chunk);
    }
  return t;
}

std::size_t ChunkDetail(std::size_t levelCount, float distance, float chunkSize, const std::array<float, 3>& steps) {
  std::size_t level = 0;
  while (level + 1 < levelCount && level < steps.size() && distance > steps[level] * chunkSize) ++level;
  return level;
}

std::optional<float> GroundHeightAt(const HeightGrid& g, glm::vec2 size, const glm::mat4& world, float x, float z) {
  const glm::vec3 local(glm::inverse(world) * glm::vec4(x, 0.0f, z, 1.0f));
  const float fx = local.x / size.x * static_cast<float>(g.samplesX - 1);
  const float fz = local.z / size.y * static_cast<float>(g.samplesZ - 1);
  if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(g.samplesX - 1) &&
        fz <= static_cast<float>(g.samplesZ - 1)))
    return std::nullopt;
  const int ix = std::min(static_cast<int>(fx), g.samplesX - 2), iz = std::min(static_cast<int>(fz), g.samplesZ - 2);
  const float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
  auto h = [&](int px, int pz) { return g.heights[static_cast<std::size_t>(pz * g.samplesX + px)]; };
  const float height =
      glm::mix(glm::mix(h(ix, iz), h(ix + 1, iz), tx), glm::mix(h(ix, iz + 1), h(ix + 1, iz + 1), tx), tz);
  return glm::vec3(world * glm::vec4(local.x, height, local.z, 1.0f)).y;
}

}  // namespace engine
