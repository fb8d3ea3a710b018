// Uploads on first use, keyed by the shared data's address.
#include "engine/render/gl/GpuMeshCache.h"

#include "engine/render/MeshShapes.h"
#include "engine/render/Primitives.h"

namespace engine::gl {

// Keeps three maps of uploaded meshes that share one pattern: look up the key, upload on a miss,
// return a reference to the stored entry. Those references stay valid as more meshes are added,
// because neither map type moves its elements. Nothing is evicted before the destructor.
GpuMeshCache::~GpuMeshCache() {
  for (auto& [kind, mesh] : primitives_) Release(mesh);
  for (auto& [grid, terrain] : terrains_) Release(terrain.mesh);
  for (auto& [key, entry] : built_) Release(entry.second);
}

const GpuMesh& GpuMeshCache::Primitive(PrimitiveKind kind) {
  auto it = primitives_.find(static_cast<int>(kind));
  if (it == primitives_.end()) it = primitives_.emplace(static_cast<int>(kind), Upload(BuildPrimitive(kind))).first;
  return it->second;
}

const GpuMesh& GpuMeshCache::Built(const std::shared_ptr<const MeshData>& data, std::size_t detail) {
  const auto key = std::pair{data.get(), detail};
  auto it = built_.find(key);
  // Each detail level of the same data is an entry of its own.
  if (it == built_.end()) it = built_.emplace(key, std::pair{data, Upload(data->Detail(detail))}).first;
  return it->second.second;
}

const GpuMesh* GpuMeshCache::ShapeOf(const Mesh& mesh, float distance) {
  if (mesh.kind != PrimitiveKind::Built) return &Primitive(mesh.kind);
  if (!mesh.built) return nullptr;
  return &Built(mesh.built, mesh.built->DetailAt(distance));
}

const GpuTerrain& GpuMeshCache::Terrain(const Mesh& terrain) {
  auto it = terrains_.find(terrain.terrain.get());
  if (it != terrains_.end()) return it->second;
  // The size is read only on a grid's first call; later calls get the stored chunks whatever their
  // size.
  GpuTerrain t{BuildTerrainChunks(terrain.terrain, terrain.size.x, terrain.size.z), {}};
  t.mesh = Upload(t.chunks.mesh);
  t.chunks.mesh = {};
  return terrains_.emplace(terrain.terrain.get(), std::move(t)).first->second;
}

}  // namespace engine::gl
