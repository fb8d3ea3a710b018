// Every live particle effect drawn as camera-facing billboards in one streamed, sorted, fogged draw call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Engine;
}

namespace engine::gl {

/// What the pass needs of the view being drawn.
struct ParticleView {
  glm::mat4 viewProj{1.0f};
  glm::mat4 view{1.0f};
  glm::vec3 cameraPos{0.0f};  ///< metres, world
  /// RGB, each 0..1, and (mode: 1 linear else exponential squared, density per metre, start
  /// metres, end metres): the fog the lit shader uses, so particles fade into the same haze
  glm::vec3 fogColour{0.5f};
  glm::vec4 fog{0.0f};
  float drawDistance = 300.0f;  ///< metres; particles beyond it are not drawn
};

/// Made after the context is current, by GlRenderer; every call runs on the context's thread.
class ParticlePass {
 public:
  /// Null and one ERROR line when the shader does not compile or link.
  static std::unique_ptr<ParticlePass> Create(std::string& error);
  ~ParticlePass();

  /// Step 7, inside a camera's view, after the opaque geometry and the sky: steps every
  /// registered effect once per engine frame (ParticleClock; the first view drawn is the
  /// camera snow follows), then draws them with depth test on and depth writes off, far to
  /// near, alpha-blended.
  void Draw(Engine& engine, const ParticleView& view, RenderStats& stats);

 private:
  ParticlePass() = default;

  /// One billboard before sorting.
  struct Billboard {
    glm::vec3 position;  ///< metres, world
    float size;          ///< metres across
    std::uint8_t colour[4];
    std::uint8_t softness;  ///< 0..255 for 0..1
  };
  /// One corner of a billboard as the vertex shader reads it: 20 bytes, four per billboard.
  struct Corner {
    glm::vec3 position;  ///< metres, world: the billboard's centre
    float size;          ///< metres across
    std::uint8_t colour[4];
    std::int8_t corner[2];  ///< -1 or 1 on the camera's right and up
    std::uint8_t softness;
    std::uint8_t unused;
  };
  /// Makes the index buffer hold two triangles for each of at least BILLBOARDS quads.
  void ReserveIndices(std::size_t billboards);

  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  unsigned indexBuffer_ = 0;
  std::size_t indexedBillboards_ = 0;
  int viewProjLoc_ = -1, rightLoc_ = -1, upLoc_ = -1, cameraLoc_ = -1, fogColourLoc_ = -1, fogLoc_ = -1;
  /// kept from frame to frame, so a steady scene allocates nothing
  std::vector<Billboard> billboards_;
  std::vector<Corner> corners_;
  std::vector<std::pair<float, std::uint32_t>> order_;
  std::vector<std::uint32_t> indices_;
  ParticleClock clock_;
};

}  // namespace engine::gl
