// The High preset's shadows: the casters near the camera drawn from the first sun into a depth map.
#pragma once

#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/FrameScene.h"

namespace engine::gl {

class ShadowPass {
 public:
  /// shadow map side in texels
  static constexpr int kMapSize = 2048;

  /// Null and one ERROR line when its shader does not build.
  static std::unique_ptr<ShadowPass> Create(std::string& error);
  ~ShadowPass();

  /// Draws the map for CAMERA's view with the sun's light travelling along SUNDIR, then binds it
  /// to texture unit 1 and restores the framebuffer that was bound.
  void Draw(FrameScene& scene, const Camera& camera, glm::vec3 sunDir);
  /// the sun's view of the map drawn last
  const glm::mat4& LightViewProj() const { return lightViewProj_; }

 private:
  ShadowPass() = default;
  void MakeMap();
  void DrawCasters(FrameScene& scene, const Frustum& light, glm::vec3 eye);

  unsigned program_ = 0;
  int modelLoc_ = -1;
  int viewProjLoc_ = -1;
  unsigned fbo_ = 0;
  unsigned texture_ = 0;
  glm::mat4 lightViewProj_{1.0f};
};

}  // namespace engine::gl
