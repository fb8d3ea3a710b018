// The lit world of one view: the renderers drawn one by one, the static batches, the terrains,
// and last the blended renderers, lit by the view's suns and lamps and fogged with distance.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ViewLights.h"
#include "engine/render/gl/FrameScene.h"
#include "engine/render/gl/LitUniforms.h"

namespace engine {
struct Material;
}

namespace engine::gl {

/// What lights and fogs a view, beside its lights.
struct ViewShading {
  glm::vec3 ambient{0.2f};  ///< RGB, each 0..1
  glm::vec3 fogColour{0.5f};
  /// (mode: 1 linear else exponential squared, density per metre, start metres, end metres)
  glm::vec4 fog{0.0f};
  /// the sun's view of the shadow map drawn for this view; unused without one
  glm::mat4 lightViewProj{1.0f};
  bool shadowed = false;  ///< a shadow map is bound to texture unit 1 for this view
};

class LitPass {
 public:
  /// Null and one ERROR line when a lit program does not build; SHADOWTEXEL is 1 / the shadow
  /// map's side in texels.
  static std::unique_ptr<LitPass> Create(float shadowTexel, std::string& error);
  ~LitPass();

  /// Once a frame: lights each pixel (PERPIXEL) or each vertex.
  void UseProgram(bool perPixel);
  /// Binds the program with VIEW's camera, LIGHTS and SHADING; depth testing on.
  void BeginView(const View& view, const ViewLights& lights, const ViewShading& shading);
  /// Near things first, so the ground behind them fails the depth test instead of being shaded:
  /// the opaque loose renderers, the batches, the terrains. Returns the blended ones, for after
  /// the sky (DrawBlended).
  std::vector<const MeshRenderer*> DrawOpaque(FrameScene& scene, const View& view,
                                              const std::array<float, 3>& lodSteps);
  void DrawBlended(FrameScene& scene, const View& view, const std::vector<const MeshRenderer*>& blended);

 private:
  LitPass() = default;
  void DrawRenderer(FrameScene& scene, const View& view, const MeshRenderer& r);
  void DrawBatches(FrameScene& scene, const View& view);
  void DrawTerrain(FrameScene& scene, const View& view, const MeshRenderer& r, const std::array<float, 3>& lodSteps);
  void SetMaterial(const Material& material, bool receiveShadows);
  void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, RenderStats& stats);

  /// lit per vertex, lit per pixel; and the one this frame uses
  unsigned programs_[2] = {0, 0};
  LitUniforms uniforms_[2];
  unsigned program_ = 0;
  LitUniforms lit_;
  bool shadowed_ = false;
};

}  // namespace engine::gl
