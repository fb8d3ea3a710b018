// The scene-wide look: sky, ambient light and fog.
#pragma once

#include <map>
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

/// A sky's colours, RGB each 0..1, blended by elevation; the horizon's also hazes the distance
/// and lights what the sky covers.
struct SkyLook {
  glm::vec3 zenith{0.22f, 0.45f, 0.80f};   ///< straight up
  glm::vec3 horizon{0.72f, 0.84f, 0.95f};  ///< level with the eye
  glm::vec3 ground{0.55f, 0.62f, 0.60f};   ///< below the horizon, where no ground covers it
};

/// An engine service (see InstallRenderState). Scenes set it when they are built; the window
/// host reads it when it draws (step 7 of the frame), so it may change at any moment.
class RenderSettings {
 public:
  /// material name of the sky; empty: cameras clear to their background colour
  std::string skyboxMaterial;
  /// how each skybox material looks, filled by the scene; a name missing here draws a default SkyLook
  std::map<std::string, SkyLook> skyLooks;
  /// RGB, each 0..1: light that reaches every surface from all around
  glm::vec3 ambientColour{0.2f};
  Fog fog;

  /// The sky drawn for `skyboxMaterial` (valid only when that is not empty).
  SkyLook Sky() const {
    const auto it = skyLooks.find(skyboxMaterial);
    return it == skyLooks.end() ? SkyLook{} : it->second;
  }
};

}  // namespace engine
