// Every live particle effect drawn as camera-facing billboards in one instanced, sorted, fogged draw call.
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
  glm::vec3 cameraPos{0.0f};  /// metres, world
  /// RGB, each 0..1, and (mode: 1 linear else exponential squared, density per metre, start
  /// metres, end metres): the fog the lit shader uses, so particles fade into the same haze
  glm::vec3 fogColour{0.5f};
  glm::vec4 fog{0.0f};
  float drawDistance = 300.0f;  /// metres; particles beyond it are not drawn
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

  /// One billboard as the vertex shader reads it: 24 bytes.
  struct Instance {
    glm::vec3 position;  /// metres, world
    float size;          /// metres across
    std::uint8_t colour[4];
    float softness;  /// 0..1
  };
  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  int viewProjLoc_ = -1, rightLoc_ = -1, upLoc_ = -1, cameraLoc_ = -1, fogColourLoc_ = -1, fogLoc_ = -1;
  /// kept from frame to frame, so a steady scene allocates nothing
  std::vector<Instance> unsorted_, instances_;
  std::vector<std::pair<float, std::uint32_t>> order_;
  ParticleClock clock_;
};

}  // namespace engine::gl
