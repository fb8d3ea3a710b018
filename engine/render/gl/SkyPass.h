// The sky: a dome round the camera at the far plane, drawn after the world so only uncovered pixels shade it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/render/gl/FrameScene.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

class SkyPass {
 public:
  /// Null and one ERROR line when its shader does not build.
  static std::unique_ptr<SkyPass> Create(std::string& error);
  ~SkyPass();

  /// After a view's opaque world: LOOK round VIEW's camera, lit by a sun whose light travels
  /// along SUNDIR; only above the lowest elevation it can show at past the terrains.
  void Draw(FrameScene& scene, const View& view, const SkyLook& look, glm::vec3 sunDir);

 private:
  SkyPass() = default;
  /// radians: the lowest elevation the sky can show at past this frame's terrains
  static float Floor(FrameScene& scene, const View& view);

  unsigned program_ = 0;
  GpuMesh dome_;
};

}  // namespace engine::gl
