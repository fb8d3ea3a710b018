// Shadow map: one square round the ground ahead of the camera, snapped to whole texels.
#include "engine/render/gl/ShadowPass.h"

#include <GL/glew.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {
namespace {

/// metres the map covers around the view's focus
constexpr float kHalfSize = 40.0f;

/// The sun's view-projection round the ground just ahead of EYE, snapped to whole texels so the
/// shadows' edges do not crawl as the camera moves.
glm::mat4 LightView(const Transform& eye, glm::vec3 sunDir) {
  // Half of 40 moves the square's centre 20 m along the view, so more of the map falls ahead of
  // the camera than behind it.
  const glm::vec3 focus = eye.Position() + eye.Forward() * (0.5f * kHalfSize);
  const glm::vec3 dir = glm::normalize(sunDir);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical sun
  // switches from Y to Z.
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The sun has only a direction, so a viewpoint is made up 150 m back from the focus. With the
  // planes at 1 and 300 below, casters up to 149 m towards the sun and 150 m past the focus are
  // kept.
  glm::mat4 view = glm::lookAtRH(focus - dir * 150.0f, focus, up);
  const float texel = 2.0f * kHalfSize / static_cast<float>(ShadowPass::kMapSize);
  const glm::vec4 origin = view * glm::vec4(focus, 1.0f);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                   std::round(origin.y / texel) * texel - origin.y, 0.0f)) *
         view;
  return glm::orthoRH_NO(-kHalfSize, kHalfSize, -kHalfSize, kHalfSize, 1.0f, 300.0f) * view;
}

}  // namespace

// Only the program is built here; the map itself waits for the first Draw, so a pass that is never
// drawn holds no texture.
std::unique_ptr<ShadowPass> ShadowPass::Create(std::string& error) {
  std::unique_ptr<ShadowPass> pass(new ShadowPass());
  pass->program_ = LinkProgram(kDepthShader, error);
  if (!pass->program_) return nullptr;
  pass->modelLoc_ = glGetUniformLocation(pass->program_, "uModel");
  pass->viewProjLoc_ = glGetUniformLocation(pass->program_, "uViewProj");
  return pass;
}

ShadowPass::~ShadowPass() {
  if (fbo_) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
  }
  glDeleteProgram(program_);
}

// Makes a depth-only target. The comparison mode is what lets a sampler2DShadow read it: a lookup
// gives 1 where the point's depth is at or before the stored one, and 0 behind it.
void ShadowPass::MakeMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear with comparison: each tap is already a 2x2 filtered test.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both turned off; desktop GL
  // 3.3 may otherwise call the framebuffer incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// Renders the casters' depth from the sun, then puts back the draw framebuffer it found. The
// viewport, depth function and program stay as set here, so the caller must set its own before
// drawing on.
void ShadowPass::Draw(FrameScene& scene, const Camera& camera, glm::vec3 sunDir) {
  if (!fbo_) MakeMap();
  lightViewProj_ = LightView(camera.GetTransform(), sunDir);
  // The world may be going to an off-window target, so the binding is read back rather than taken
  // to be 0.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kMapSize, kMapSize);
  // Scissoring limits glClear too, and would leave old depth outside its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth slightly away from the sun, more on steep slopes, so lit surfaces do not
  // shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  DrawCasters(scene, Frustum(lightViewProj_), camera.GetTransform().Position());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
  // The map stays bound on unit 1 for shaders that sample it, and unit 0 becomes active again for
  // later texture binds.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

// Culls against the sun's frustum, not the camera's, so an object out of view can still throw a
// shadow into it. Batches are drawn first, under one identity matrix; each loose mesh then sets
// its own.
void ShadowPass::DrawCasters(FrameScene& scene, const Frustum& light, glm::vec3 eye) {
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(modelLoc_, 1, GL_FALSE, glm::value_ptr(identity));
  for (const StaticBatch& batch : scene.batches) {
    if (light.BoxVisible(batch.min, batch.max)) DrawIndexed(batch.detail[1], scene.stats);
  }
  for (const MeshRenderer* r : scene.sorted.Loose()) {
    if (!r->castShadows || Translucent(r->material)) continue;
    // A built shape whose mesh does not exist yet is passed over before its bounds are needed.
    if (r->mesh.kind == PrimitiveKind::Built && !r->mesh.built) continue;
    const glm::mat4 world = scene.poses.PlacedFor(*r, eye);
    // The shape's scale applies before its placement, and world stays without it for the distance
    // below.
    const glm::mat4 m = world * glm::scale(glm::mat4(1.0f), ShapeScale(r->mesh));
    const ShapeBox box = ShapeBoxOf(r->mesh);
    if (!light.SphereVisible(glm::vec3(m * glm::vec4(box.centre, 1.0f)), BoundingRadius(m, box.half))) continue;
    // The distance handed over is from the camera, not from the sun.
    const GpuMesh* mesh = scene.meshes.ShapeOf(r->mesh, glm::length(glm::vec3(world[3]) - eye));
    glUniformMatrix4fv(modelLoc_, 1, GL_FALSE, glm::value_ptr(m));
    DrawIndexed(*mesh, scene.stats);
  }
}

}  // namespace engine::gl
