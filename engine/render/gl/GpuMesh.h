// A mesh uploaded to the GPU: one vertex array with its buffers and index count.
#pragma once

#include "engine/render/LitMesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {
struct MeshData;
}

namespace engine::gl {

struct GpuMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ebo = 0;
  int indexCount = 0;
};

/// The lit vertex format: position, normal, grain and tint in attributes 0 to 3.
GpuMesh Upload(const LitMesh& mesh);
/// A built mesh: its colours go to attribute 3; grain (attribute 2) is left off and reads zero.
GpuMesh Upload(const MeshData& data);
void Release(GpuMesh& mesh);
/// Draws COUNT indices from FIRST (all of them when COUNT < 0) with the bound program, counted in STATS.
void DrawIndexed(const GpuMesh& mesh, RenderStats& stats, int first = 0, int count = -1);

}  // namespace engine::gl
