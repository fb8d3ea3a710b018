// Off-window targets made on first use and resized with the window.
#include "engine/render/gl/RenderTarget.h"

#include <GL/glew.h>

namespace engine::gl {

// Keeps a colour texture and a depth renderbuffer at one requested size behind a framebuffer. A
// nonzero fbo marks the target as made, so names are generated once and a resize only replaces the
// storage under them. Release undoes it all.
void Fit(RenderTarget& target, int width, int height) {
  if (target.fbo && target.size == glm::ivec2(width, height)) return;
  if (!target.fbo) {
    glGenFramebuffers(1, &target.fbo);
    glGenTextures(1, &target.colour);
    glGenRenderbuffers(1, &target.depth);
  }
  glBindTexture(GL_TEXTURE_2D, target.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with level 0 alone the texture could not be
  // sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  target.size = {width, height};
}

void Release(RenderTarget& t) {
  if (!t.fbo) return;
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.colour);
  glDeleteRenderbuffers(1, &t.depth);
  // Zeroed names make a second Release harmless and let a later Fit start afresh.
  t = {};
}

}  // namespace engine::gl
