// Vertex arrays for the lit and the built vertex formats.
#include "engine/render/gl/GpuMesh.h"

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/render/MeshShapes.h"

namespace engine::gl {
namespace {

// Turns CPU vertex and index arrays into GPU meshes, then draws and frees them. Each Upload runs
// Buffers, which leaves the new vertex array and its vertex buffer bound, and then Describe, which
// records the attribute layout in that array and unbinds it. The order matters because
// glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at that moment. DrawIndexed
// then needs to bind only the vertex array, which remembers both the layout and the index buffer.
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
  // The index buffer binding is stored in the vertex array, so this has to happen while m.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(indices.size());
  return m;
}

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

/// One vertex attribute: its location, components, their type and where they start in a vertex.
struct Attribute {
  unsigned location;
  int components;
  GLenum type;
  bool normalised;
  std::size_t offset;
};

/// Turns on ATTRIBUTES of vertices STRIDE bytes apart in the bound buffer, then unbinds the array.
void Describe(std::initializer_list<Attribute> attributes, std::size_t stride) {
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.normalised ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stride), Offset(a.offset));
  }
  glBindVertexArray(0);
}

}  // namespace

GpuMesh Upload(const LitMesh& mesh) {
  GpuMesh m = Buffers(mesh.vertices, mesh.indices);
  // The tint is four normalised bytes, so a stored 255 reaches the shader as 1.0.
  Describe({{0, 3, GL_FLOAT, false, offsetof(LitVertex, position)},
            {1, 3, GL_FLOAT, false, offsetof(LitVertex, normal)},
            {2, 2, GL_FLOAT, false, offsetof(LitVertex, grain)},
            {3, 4, GL_UNSIGNED_BYTE, true, offsetof(LitVertex, tint)}},
           sizeof(LitVertex));
  return m;
}

GpuMesh Upload(const MeshData& data) {
  GpuMesh m = Buffers(data.vertices, data.indices);
  Describe({{0, 3, GL_FLOAT, false, offsetof(MeshVertex, position)},
            {1, 3, GL_FLOAT, false, offsetof(MeshVertex, normal)},
            {3, 4, GL_FLOAT, false, offsetof(MeshVertex, colour)}},
           sizeof(MeshVertex));
  return m;
}

// Resetting to zeros makes a second Release harmless, as GL ignores deletes of name 0.
void Release(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
  glDeleteVertexArrays(1, &m.vao);
  m = {};
}

void DrawIndexed(const GpuMesh& mesh, RenderStats& stats, int first, int count) {
  if (count < 0) count = mesh.indexCount;
  glBindVertexArray(mesh.vao);
  // FIRST counts indices while GL wants bytes: first = 6 starts at byte 24. The indices must be 32
  // bits wide.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(static_cast<std::size_t>(first) * sizeof(unsigned)));
  ++stats.drawCalls;
  stats.triangles += static_cast<std::uint64_t>(count / 3);
}

}  // namespace engine::gl
