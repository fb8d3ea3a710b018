// Vertex arrays for the lit and the built vertex formats.
#include "engine/render/gl/GpuMesh.h"

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/MeshShapes.h"

namespace engine::gl {
namespace {

template <typename Vertex, typename Index>
GpuMesh Buffers(const std::vector<Vertex>& vertices, const std::vector<Index>& indices) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(indices.size());
  return m;
}

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GpuMesh Upload(const LitMesh& mesh) {
  GpuMesh m = Buffers(mesh.vertices, mesh.indices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), Offset(offsetof(LitVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LitVertex), Offset(offsetof(LitVertex, grain)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LitVertex), Offset(offsetof(LitVertex, tint)));
  glBindVertexArray(0);
  return m;
}

GpuMesh Upload(const MeshData& data) {
  GpuMesh m = Buffers(data.vertices, data.indices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, colour)));
  glBindVertexArray(0);
  return m;
}

void Release(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  glDeleteVertexArrays(1, &m.vao);
  m = {};
}

void DrawIndexed(const GpuMesh& mesh, RenderStats& stats, int first, int count) {
  if (count < 0) count = mesh.indexCount;
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(static_cast<std::size_t>(first) * sizeof(unsigned)));
  ++stats.drawCalls;
  stats.triangles += static_cast<std::uint64_t>(count / 3);
}

}  // namespace engine::gl
