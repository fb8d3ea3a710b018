// The scene-wide look: sky, ambient light and fog.
#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace engine {

enum class FogMode {
  Linear,             ///< from `startDistance` to full at `endDistance`
  Exponential,        ///< 1 - e^(-density · d)
  ExponentialSquared  ///< 1 - e^(-(density · d)²)
};

struct Fog {
  bool enabled = false;
  FogMode mode = FogMode::ExponentialSquared;
  /// RGB, each 0..1
  glm::vec3 colour{0.5f};
  /// per metre, >= 0; exponential modes
  float density = 0.01f;
  /// metres from the camera, >= 0; Linear only
  float startDistance = 0.0f;
  /// metres from the camera, > startDistance; Linear only
  float endDistance = 300.0f;
};

/// An engine service (see InstallRenderState). Scenes set it when they are built; the window
/// host reads it when it draws (step 7 of the frame), so it may change at any moment.
class RenderSettings {
 public:
  /// material name of the sky; empty: cameras clear to their background colour
  std::string skyboxMaterial;
  /// RGB, each 0..1: light that reaches every surface from all around
  glm::vec3 ambientColour{0.2f};
  Fog fog;
};

}  // namespace engine
