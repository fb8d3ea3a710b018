// Circles a target at a zoomable distance: drag or two-finger turn, scroll wheel or pinch zoom.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Moves the object it sits on every frame, whether or not that object's camera renders.
/// Drags and touches count only inside the middle of the screen, so the on-screen driving
/// buttons around the edges never turn the camera.
class JSOrbitCamera : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSOrbitCamera";
  /// Neither zoomCoroutine nor ZoomToTarget is described: no field kind holds a routine handle,
  /// and an operation takes no argument or one int.
  static void Describe(engine::TypeBuilder<JSOrbitCamera>& b);

  /// the point orbited and looked at; must be set by the scene
  engine::Ref<engine::GameObject> target;
  /// degrees of yaw or pitch per unit of the mouse axes, or per pixel of touch movement
  float rotationSpeed = 5.0f;
  /// seconds, smoothing time of the turn towards the wanted yaw and pitch
  float rotationSmoothTime = 0.1f;
  /// metres per scroll notch; for a pinch, metres per pixel of spread this frame per second of frame time
  float zoomSpeed = 10.0f;
  /// metres, the closest a zoom may ask for
  float minZoom = 5.0f;
  /// metres, the farthest a zoom may ask for
  float maxZoom = 15.0f;
  /// seconds of scaled time for one zoom transition; 0 or less jumps at once
  float zoomTime = 0.5f;
  /// metres from the target now; 0 means measure it before the first frame. A measured value
  /// outside [minZoom, maxZoom] stays until the first zoom.
  float distance = 0.0f;
  /// 0..1, width and height of the centred active screen area as a share of the screen's
  float middleAreaPercentage = 0.3f;

  /// The routine that moves distance to TARGETZOOM (metres) over zoomTime, from the distance
  /// it finds when started; start it with StartRoutine. The caller clamps TARGETZOOM.
  engine::Routine ZoomToTarget(float targetZoom);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool InMiddleArea(glm::vec2 pixels) const;
  /// Clamps X (metres) to the zoom range and restarts the transition towards it.
  void ZoomTo(float x);

  /// degrees, wanted yaw about world up, positive to the right; unbounded
  float yaw = 0.0f;
  /// degrees, wanted pitch about the camera's right axis, positive looks down; within [5, 90]
  float pitch = 45.0f;
  /// degrees per second, the yaw smoothing's state
  float rotationVelocityX = 0.0f;
  /// degrees per second, the pitch smoothing's state
  float rotationVelocityY = 0.0f;
  /// the zoom transition last started; stopped before the next one starts
  engine::RoutineId zoomCoroutine;
};

}  // namespace game
