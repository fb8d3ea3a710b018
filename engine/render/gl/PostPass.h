// The world drawn off the window, below full resolution or for edge smoothing (FXAA), then put onto the window.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPreset.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine::gl {

class PostPass {
 public:
  /// Null and one ERROR line when its shader does not build.
  static std::unique_ptr<PostPass> Create(std::string& error);
  ~PostPass();

  /// Before the world: the size the world is drawn at for a WINDOW-pixel window under PRESET,
  /// with the framebuffer to draw it into bound (the window's when no pass is needed).
  glm::ivec2 Begin(const RenderPreset& preset, glm::ivec2 window);
  /// After the world: puts it onto the window (smoothed, or stretched by nearest pixels) and
  /// binds the window's framebuffer at its full size.
  void End(glm::ivec2 window, RenderStats& stats);

 private:
  PostPass() = default;

  unsigned fxaaProgram_ = 0;
  unsigned emptyVao_ = 0;
  RenderTarget scene_;
  bool offWindow_ = false;
  bool fxaa_ = false;
  glm::ivec2 size_{0, 0};
};

}  // namespace engine::gl
