// An off-window target: a colour texture a later pass can read, and a depth buffer.
#pragma once

#include <glm/vec2.hpp>

namespace engine::gl {

struct RenderTarget {
  unsigned fbo = 0;
  unsigned colour = 0;  ///< texture
  unsigned depth = 0;   ///< renderbuffer
  glm::ivec2 size{0, 0};
};

/// Makes TARGET WIDTH x HEIGHT pixels if it is not already; leaves its framebuffer bound.
void Fit(RenderTarget& target, int width, int height);
void Release(RenderTarget& target);

}  // namespace engine::gl
