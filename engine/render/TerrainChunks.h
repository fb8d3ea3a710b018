// A height grid cut into square chunks, each with its bounds and its own mesh per detail level,
// skirted so that neighbours drawn at different levels leave no slit between them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/LitMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

/// terrain cells per chunk side
inline constexpr int kChunkCells = 32;
/// grid steps of each detail level, finest first
inline constexpr std::array<int, 4> kTerrainSteps{1, 2, 4, 8};

struct TerrainChunks {
  /// kept so a cache keyed by the grid's address cannot see it reused by another grid
  std::shared_ptr<const HeightGrid> grid;
  /// every chunk's levels, one after another; a backend uploads it once
  LitMesh mesh;
  struct Chunk {
    glm::vec3 min{0.0f};  ///< metres, object space
    glm::vec3 max{0.0f};
    /// per detail level (finest first): first index and count in mesh's index buffer
    std::vector<std::pair<int, int>> levels;
  };
  std::vector<Chunk> chunks;
  glm::vec3 min{0.0f};  ///< metres, object space: all the chunks
  glm::vec3 max{0.0f};
};

/// GRID (at least 2 x 2 samples) spread over SIZEX by SIZEZ metres from the object's origin
/// towards +x and +z.
TerrainChunks BuildTerrainChunks(const std::shared_ptr<const HeightGrid>& grid, float sizeX, float sizeZ);

/// The detail level (index into Chunk::levels) of a chunk DISTANCE metres from the camera, its
/// side CHUNKSIZE metres: the detail halves past each of STEPS (in chunk sizes).
std::size_t ChunkDetail(std::size_t levelCount, float distance, float chunkSize, const std::array<float, 3>& steps);

/// Metres: the world height of a ground under world X, Z, the grid GRID spread over SIZE (x, z)
/// metres at WORLD; none when the point lies outside it.
std::optional<float> GroundHeightAt(const HeightGrid& grid, glm::vec2 size, const glm::mat4& world, float x, float z);

}  // namespace engine
