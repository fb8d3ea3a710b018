// Smoothing by one full-screen triangle, or a nearest-pixel stretch of the smaller world.
#include "engine/render/gl/PostPass.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

// Lets the world be drawn into a private target and then put onto the window, with Begin and End
// bracketing each frame. Begin picks the route and the size and keeps both, and End relies on
// them, so the two must run in that order. When neither scaling nor smoothing is asked for, End
// does nothing.
std::unique_ptr<PostPass> PostPass::Create(std::string& error) {
  std::unique_ptr<PostPass> pass(new PostPass());
  pass->fxaaProgram_ = LinkProgram(kFxaaShader, error);
  if (!pass->fxaaProgram_) return nullptr;
  glGenVertexArrays(1, &pass->emptyVao_);
  return pass;
}

// After a failed Create the names are still 0, which GL ignores on deletion.
PostPass::~PostPass() {
  Release(scene_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(fxaaProgram_);
}

// Sizes truncate and stay at least 1: 1281 wide at 0.5 gives 640.
glm::ivec2 PostPass::Begin(const RenderPreset& preset, glm::ivec2 window) {
  const bool scaled = preset.resolutionScale < 1.0f;
  offWindow_ = scaled || preset.fxaa;
  fxaa_ = preset.fxaa;
  size_ = window;
  if (!offWindow_) return size_;
  // The cameras see the smaller size.
  if (scaled)
    size_ = {std::max(1, static_cast<int>(static_cast<float>(window.x) * preset.resolutionScale)),
             std::max(1, static_cast<int>(static_cast<float>(window.y) * preset.resolutionScale))};
  Fit(scene_, size_.x, size_.y);
  // Fit binds nothing when the size already matches, so the bind is needed here.
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  return size_;
}

void PostPass::End(glm::ivec2 window, RenderStats& stats) {
  if (!offWindow_) return;
  if (fxaa_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(fxaaProgram_);
    glUniform1i(glGetUniformLocation(fxaaProgram_, "uScene"), 0);
    glUniform2f(glGetUniformLocation(fxaaProgram_, "uTexel"), 1.0f / static_cast<float>(size_.x),
                1.0f / static_cast<float>(size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colour);
    glBindVertexArray(emptyVao_);
    // No vertex buffer: the shader turns gl_VertexID into (-1,-1), (3,-1) and (-1,3), which covers
    // the window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats.drawCalls;
    stats.triangles += 1;
  } else {
    // Nearest pixels: a filtered stretch costs a software rasteriser a fifth of the frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // The blit leaves read and draw on different framebuffers; this joins them again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
}

}  // namespace engine::gl
