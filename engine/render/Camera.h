// A camera: what part of the world a view shows, where on screen, and in which order views draw.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Engine;

/// A region of the screen, normalised 0..1, origin at the bottom-left corner.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

/// What a camera draws behind the world.
enum class CameraClear {
  Skybox,       ///< RenderSettings::skyboxMaterial, or `backgroundColour` when there is none
  SolidColour,  ///< `backgroundColour`
  DepthOnly     ///< keeps the views drawn before it (an overlay camera)
};

/// A world-space ray; `direction` is a unit vector.
struct CameraRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// Looks along its object's forward (+z) with its up (+y). A camera renders while it is
/// enabled and its object is active in the hierarchy; fields are read when the window host
/// draws (step 7 of the frame), so they may change at any moment.
class Camera : public Behaviour {
 public:
  /// degrees, vertical, 1..179
  float fieldOfView = 60.0f;
  /// metres, > 0
  float nearClip = 0.3f;
  /// metres, > nearClip
  float farClip = 1000.0f;
  /// draw order: higher draws later, over lower
  float depth = 0.0f;
  ViewportRect viewport;
  CameraClear clear = CameraClear::Skybox;
  /// RGBA, each 0..1
  glm::vec4 backgroundColour{0.19f, 0.30f, 0.47f, 1.0f};

  /// Live, enabled and active in the hierarchy.
  bool Renders() const;

  /// World to camera space, where +z is forward (a left-handed space, like the world's).
  glm::mat4 ViewMatrix() const;
  /// Camera space to clip space (-1..1 depth) for a screen of SCREENSIZE pixels, both > 0;
  /// the aspect ratio is the viewport's share of that screen.
  glm::mat4 ProjectionMatrix(glm::vec2 screenSize) const;
  /// The ray from the near plane through POINT (pixels, origin bottom-left) on a screen of
  /// SCREENSIZE pixels; a point outside the viewport gives a ray outside the view.
  CameraRay ScreenPointToRay(glm::vec2 point, glm::vec2 screenSize) const;

 protected:
  /// Joins and leaves the engine's RenderRegistry, where RenderingCameras finds it.
  void OnEnabled() override;
  void OnDisabled() override;
};

/// The cameras that render, in draw order: by depth, ties in creation order.
std::vector<Camera*> RenderingCameras(const Engine& engine);
/// The last of RenderingCameras (the highest depth, drawn on top), or null when none renders.
Camera* TopCamera(const Engine& engine);

}  // namespace engine
