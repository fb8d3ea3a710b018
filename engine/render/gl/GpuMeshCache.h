// The meshes uploaded once and kept while the renderer lives: unit primitives, built meshes and terrains.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/Mesh.h"
#include "engine/render/TerrainChunks.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

/// A terrain's chunks with their vertices on the GPU (the CPU copy let go).
struct GpuTerrain {
  TerrainChunks chunks;
  GpuMesh mesh;
};

/// Every call needs the renderer's GL context current.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;
  ~GpuMeshCache();

  /// The unit shape of KIND at full detail (see BuildPrimitive).
  const GpuMesh& Primitive(PrimitiveKind kind);
  /// DATA's mesh at DETAIL as MeshData::DetailAt numbers it.
  const GpuMesh& Built(const std::shared_ptr<const MeshData>& data, std::size_t detail = 0);
  /// What a renderer of MESH (not a terrain) draws DISTANCE metres from the camera; null for a
  /// built mesh without data.
  const GpuMesh* ShapeOf(const Mesh& mesh, float distance);
  /// A terrain mesh's chunks; one per grid: the scenes never stretch one grid over two sizes.
  const GpuTerrain& Terrain(const Mesh& terrain);

 private:
  std::unordered_map<int, GpuMesh> primitives_;
  std::unordered_map<const HeightGrid*, GpuTerrain> terrains_;
  /// the data is kept so the cache key (its address) cannot be reused by another mesh
  std::map<std::pair<const MeshData*, std::size_t>, std::pair<std::shared_ptr<const MeshData>, GpuMesh>> built_;
};

}  // namespace engine::gl
