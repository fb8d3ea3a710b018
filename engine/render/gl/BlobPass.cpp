// Blob shadows laid over the ground's heights at the disc's corners, fading as the body leaves the ground.
#include "engine/render/gl/BlobPass.h"

#include <GL/glew.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {
namespace {

/// darkness at a blob's centre
constexpr float kStrength = 0.6f;

}  // namespace

std::unique_ptr<BlobPass> BlobPass::Create(std::string& error) {
  std::unique_ptr<BlobPass> pass(new BlobPass());
  pass->program_ = LinkProgram(kBlobShader, error);
  if (!pass->program_) return nullptr;
  pass->grid_ = Upload(UnitGrid(4, 4));
  return pass;
}

BlobPass::~BlobPass() {
  Release(grid_);
  glDeleteProgram(program_);
}

std::optional<float> BlobPass::GroundAt(const FrameScene& scene, float x, float z) {
  for (const MeshRenderer* r : scene.sorted.Terrains())
    if (auto height = GroundHeightAt(*r->mesh.terrain, {r->mesh.size.x, r->mesh.size.z}, WorldMatrix(r->Owner()), x, z))
      return height;
  return std::nullopt;
}

void BlobPass::Draw(FrameScene& scene, const glm::mat4& viewProj) {
  glUseProgram(program_);
  auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  for (const auto& [object, p] : scene.poses.Bodies()) {
    if (p.extentFrame != scene.poses.Frame()) continue;
    const glm::vec3 mid = 0.5f * (p.localMin + p.localMax);
    // Wider than the body, so the disc's soft edge shows round it.
    const glm::vec3 half = 0.5f * (p.localMax - p.localMin) * 1.3f + 0.2f;
    const glm::vec3 bottom(p.drawn * glm::vec4(mid.x, p.localMin.y, mid.z, 1.0f));
    // The body's own axes laid flat: a body on its side still casts along the ground.
    glm::vec3 x(p.drawn[0].x, 0.0f, p.drawn[0].z), z(p.drawn[2].x, 0.0f, p.drawn[2].z);
    x = glm::length(x) > 0.1f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    z = glm::length(z) > 0.1f ? glm::normalize(z) : glm::vec3(-x.z, 0.0f, x.x);
    const float ground = GroundAt(scene, bottom.x, bottom.z).value_or(bottom.y);
    // Fades as the body leaves the ground: gone by three metres up.
    const float strength = kStrength * std::clamp(1.0f - (bottom.y - ground) / 3.0f, 0.0f, 1.0f);
    if (strength <= 0.0f) continue;
    glm::vec4 corners(0.0f);
    int i = 0;
    for (float sz : {-1.0f, 1.0f})
      for (float sx : {-1.0f, 1.0f}) {
        const glm::vec3 at = bottom + x * (sx * half.x) + z * (sz * half.z);
        corners[i++] = GroundAt(scene, at.x, at.z).value_or(ground) - ground + 0.04f;
      }
    glUniform3f(loc("uCentre"), bottom.x, ground, bottom.z);
    glUniform3fv(loc("uAxisX"), 1, glm::value_ptr(x * half.x));
    glUniform3fv(loc("uAxisZ"), 1, glm::value_ptr(z * half.z));
    glUniform4fv(loc("uCornerHeights"), 1, glm::value_ptr(corners));
    glUniform1f(loc("uStrength"), strength);
    DrawIndexed(grid_, scene.stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
