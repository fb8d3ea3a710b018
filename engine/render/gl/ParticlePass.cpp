// Particle drawing: the registered effects stepped once a frame, gathered into one streamed
// vertex buffer, sorted far to near and drawn as soft discs facing the camera. Four corners per
// particle rather than instancing: Mesa's llvmpipe runs an instanced draw instance by instance.
#include "engine/render/gl/ParticlePass.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// Turns live particles into camera-facing quads on the CPU and draws them in a single call. Draw
// steps the clock, filters the particles into billboards_ with a distance and index pair for each
// in order_, sorts the pairs, and expands them into corners_. ReserveIndices supplies a matching
// index pattern that is rebuilt only when it is too short. The working vectors are members, so
// their memory is reused from one draw to the next.
std::uint8_t Byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<ParticlePass> ParticlePass::Create(std::string& error) {
  std::unique_ptr<ParticlePass> pass(new ParticlePass());
  pass->program_ = LinkProgram(kParticleShader, error);
  if (!pass->program_) return nullptr;
  const unsigned p = pass->program_;
  pass->viewProjLoc_ = glGetUniformLocation(p, "uViewProj");
  pass->rightLoc_ = glGetUniformLocation(p, "uRight");
  pass->upLoc_ = glGetUniformLocation(p, "uUp");
  pass->cameraLoc_ = glGetUniformLocation(p, "uCameraPos");
  pass->fogColourLoc_ = glGetUniformLocation(p, "uFogColour");
  pass->fogLoc_ = glGetUniformLocation(p, "uFog");

  glGenVertexArrays(1, &pass->vao_);
  glBindVertexArray(pass->vao_);
  glGenBuffers(1, &pass->buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, pass->buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Corner));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, position)));
  glEnableVertexAttribArray(1);
  // Colour and softness bytes are normalised to 0..1, while the corner bytes are not and arrive as
  // plain -1 and 1.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Corner, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, corner)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Corner, softness)));
  glGenBuffers(1, &pass->indexBuffer_);
  // Bound while the vertex array is, so the array remembers it; the indices themselves come later
  // from ReserveIndices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->indexBuffer_);
  glBindVertexArray(0);
  return pass;
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Call with vao_ bound, because the index buffer binding below belongs to the bound vertex array.
// With 100 billboards indexed, a request for 120 grows to 200 and one for 500 to 500.
void ParticlePass::ReserveIndices(std::size_t billboards) {
  if (billboards <= indexedBillboards_) return;
  // Doubling: a growing scene rebuilds the indices a handful of times, then never.
  indexedBillboards_ = std::max<std::size_t>(billboards, 2 * indexedBillboards_);
  indices_.clear();
  for (std::uint32_t b = 0; b < indexedBillboards_; ++b) {
    const std::uint32_t v = 4 * b;
    // Two triangles share the edge between corners 1 and 2: billboard 1 has v = 4 and gives 4, 5,
    // 6 and 6, 5, 7.
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STATIC_DRAW);
}

void ParticlePass::Draw(Engine& engine, const ParticleView& view, RenderStats& stats) {
  // Comes before the early return below, so effects keep moving while none of their particles can
  // be seen.
  clock_.Step(engine, view.cameraPos);
  billboards_.clear();
  order_.clear();
  // Distances are compared squared, which spares a square root for each rejected particle.
  const float reach2 = view.drawDistance * view.drawDistance;
  // The view's third row is the way the camera looks: most of a snowfall round the camera lies
  // behind it, and each of those flakes would still be shaded and clipped.
  const glm::vec3 ahead(view.view[0][2], view.view[1][2], view.view[2][2]);
  for (const ParticleSystem* system : RenderRegistryOf(engine).particles.Items()) {
    const float near2 = system->nearFade * system->nearFade;
    const std::uint8_t softness = Byte(system->softness);
    for (const Particle& p : system->Particles()) {
      const glm::vec3 offset = p.position - view.cameraPos;
      const float d2 = glm::dot(offset, offset);
      // The last test allows for size: a particle of size 0.5 whose centre is 0.3 behind the
      // camera is kept, one 0.6 behind is dropped.
      if (d2 > reach2 || d2 < near2 || glm::dot(offset, ahead) < -system->DrawnSize(p)) continue;
      glm::vec4 c = system->DrawnColour(p);
      // Fades in from nearFade to twice that distance: with nearFade 2, a particle at 3 gets 3 / 2
      // - 1 = 0.5 of its alpha, and from 4 on all of it. The test above has dropped anything
      // nearer than 2, so the factor is not negative.
      if (system->nearFade > 0.0f) c.a *= std::min(1.0f, std::sqrt(d2) / system->nearFade - 1.0f);
      // At this alpha the stored byte would be 1 at most, too faint to be worth drawing.
      if (c.a <= 0.004f) continue;
      // The index is taken before the push, so it names the billboard added on the next line.
      order_.emplace_back(d2, static_cast<std::uint32_t>(billboards_.size()));
      billboards_.push_back({p.position, system->DrawnSize(p), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, softness});
    }
  }
  if (order_.empty()) return;
  // Far to near, so blending reads right where puffs and flakes overlap.
  std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  corners_.resize(4 * order_.size());
  Corner* out = corners_.data();
  for (const auto& [distance, index] : order_) {
    const Billboard& b = billboards_[index];
    // The corner order has to match the index pattern in ReserveIndices, which joins the second
    // and third as the shared edge.
    for (const auto& [x, y] : {std::pair<std::int8_t, std::int8_t>{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      *out++ = {b.position, b.size, {b.colour[0], b.colour[1], b.colour[2], b.colour[3]}, {x, y}, b.softness, 0};
  }
  glBindVertexArray(vao_);
  ReserveIndices(order_.size());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Giving the buffer new storage each time lets the driver avoid waiting for an earlier draw that
  // still reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(),
               GL_STREAM_DRAW);
  glUseProgram(program_);
  // The view's rows are the camera's axes in world space.
  const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  // GLM indexes the column first, so a fixed second index walks along a row.
  const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform3fv(rightLoc_, 1, glm::value_ptr(right));
  glUniform3fv(upLoc_, 1, glm::value_ptr(up));
  glUniform3fv(cameraLoc_, 1, glm::value_ptr(view.cameraPos));
  glUniform3fv(fogColourLoc_, 1, glm::value_ptr(view.fogColour));
  glUniform4fv(fogLoc_, 1, glm::value_ptr(view.fog));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Particles are hidden by the world but write no depth, so overlapping ones all blend.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Six indices per billboard from the start of the index buffer, which may hold more than this
  // draw uses.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * order_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.triangles += 2 * static_cast<std::uint64_t>(order_.size());
}

}  // namespace engine::gl
