// A light: sun, lamp or spotlight, with colour, intensity and reach.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

enum class LightType {
  Directional,  ///< parallel rays along the object's forward; position does not matter
  Point,        ///< from the object's position in every direction, out to `range`
  Spot          ///< from the object's position along its forward, in a cone of `spotAngle`
};

/// Lights the scene while enabled and active in the hierarchy. Fields are read when the window
/// host draws (step 7 of the frame); headless runs keep them only.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  /// RGB, each 0..1
  glm::vec3 colour{1.0f};
  /// multiplier of `colour`, >= 0; 0 is dark
  float intensity = 1.0f;
  /// metres, > 0; Point and Spot only
  float range = 10.0f;
  /// degrees, the cone's full angle, 1..179; Spot only
  float spotAngle = 30.0f;
  bool castShadows = false;

 protected:
  /// Joins and leaves the engine's RenderRegistry.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
