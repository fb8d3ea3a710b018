// The orbit camera's input reading, smoothed turn and zoom transitions.
#include "game/vehicle/JSOrbitCamera.h"

#include <cassert>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/vehicle/VehicleMath.h"

namespace game {
namespace {

// Turns drags, two-finger gestures and the wheel into a wanted yaw, pitch and distance, then
// places the camera around the target. OnFrame gathers input first, damps the present angles
// towards the wanted ones, and derives the position from the result. Zooming runs apart, as a
// routine that changes the distance over several frames while OnFrame keeps reading it.
constexpr float kMinPitch = 5.0f;   // degrees: never quite level, so the target stays in view
constexpr float kMaxPitch = 90.0f;  // degrees: straight down, never over the top

}  // namespace

void JSOrbitCamera::Describe(engine::TypeBuilder<JSOrbitCamera>& b) {
  b.Field("target", &JSOrbitCamera::target)
      .Field("rotationSpeed", &JSOrbitCamera::rotationSpeed)
      .Field("rotationSmoothTime", &JSOrbitCamera::rotationSmoothTime)
      .Field("zoomSpeed", &JSOrbitCamera::zoomSpeed)
      .Field("minZoom", &JSOrbitCamera::minZoom)
      .Field("maxZoom", &JSOrbitCamera::maxZoom)
      .Field("zoomTime", &JSOrbitCamera::zoomTime)
      .Field("distance", &JSOrbitCamera::distance)
      .Field("middleAreaPercentage", &JSOrbitCamera::middleAreaPercentage)
      .Field("yaw", &JSOrbitCamera::yaw)
      .Field("pitch", &JSOrbitCamera::pitch)
      .Field("rotationVelocityX", &JSOrbitCamera::rotationVelocityX)
      .Field("rotationVelocityY", &JSOrbitCamera::rotationVelocityY);
}

void JSOrbitCamera::OnFirstFrame() {
  if (distance == 0.0f) distance = glm::length(GetTransform().Position() - target->GetTransform().Position());
}

bool JSOrbitCamera::InMiddleArea(glm::vec2 pixels) const {
  const engine::Screen* screen = GetEngine().GetService<engine::Screen>();
  assert(screen && "JSOrbitCamera needs the engine's render state (InstallRenderState)");
  const glm::vec2 size(static_cast<float>(screen->Width()), static_cast<float>(screen->Height()));
  // At the default 0.3, a 1000 by 500 screen gives an area of 300 by 150 pixels, from (350, 175)
  // up to (650, 325).
  const glm::vec2 area = size * middleAreaPercentage;
  const glm::vec2 lower = (size - area) * 0.5f;
  // Lower and left edges belong to the area, upper and right ones do not, so abutting areas never overlap.
  return pixels.x >= lower.x && pixels.x < lower.x + area.x && pixels.y >= lower.y && pixels.y < lower.y + area.y;
}

void JSOrbitCamera::ZoomTo(float x) {
  const float targetDistance = Clamp(x, minZoom, maxZoom);
  // Two live transitions would both write distance, so the older one stops first. The new one
  // starts from the distance reached so far, which avoids a jump.
  if (zoomCoroutine) StopRoutine(zoomCoroutine);
  zoomCoroutine = StartRoutine(ZoomToTarget(targetDistance));
}

engine::Routine JSOrbitCamera::ZoomToTarget(float targetZoom) {
  const float startDistance = distance;
  const double startTime = GetTime().Now();
  // A zoomTime of 0 or less fails this test at once, so the division below never sees a zero
  // divisor.
  while (GetTime().Now() < startTime + zoomTime) {
    distance = Lerp(startDistance, targetZoom, static_cast<float>((GetTime().Now() - startTime) / zoomTime));
    co_await engine::WaitFrame();
  }
  // The loop ends once the end time is reached, with the last blend still short of the target;
  // this lands on it exactly.
  distance = targetZoom;
}

void JSOrbitCamera::OnFrame() {
  const engine::Input& input = GetInput();
  const float dt = static_cast<float>(GetTime().DeltaTime());

  if (InMiddleArea(input.MousePosition()) && input.GetMouseButton(0)) {
    yaw += rotationSpeed * input.GetAxis("Mouse X");
    pitch = Clamp(pitch - rotationSpeed * input.GetAxis("Mouse Y"), kMinPitch, kMaxPitch);
  }

  if (input.TouchCount() == 2) {
    const std::vector<engine::Touch>& touches = input.Touches();
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    if (InMiddleArea(a.position) && InMiddleArea(b.position) && a.phase == engine::TouchPhase::Moved &&
        b.phase == engine::TouchPhase::Moved) {
      // Subtracting each delta recovers where the fingers were before this movement, so no spread
      // has to be stored between frames.
      const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
      const float current = glm::length(a.position - b.position);
      const float change = (current - previous) * zoomSpeed * dt;
      if (change != 0.0f) ZoomTo(distance + change);

      // The mean of both deltas turns the camera: in a pure pinch, +10 and −10 pixels cancel and
      // give no turn.
      yaw += rotationSpeed * (a.deltaPosition.x + b.deltaPosition.x) * 0.5f;
      pitch = Clamp(pitch - rotationSpeed * (a.deltaPosition.y + b.deltaPosition.y) * 0.5f, kMinPitch, kMaxPitch);
    }
  } else {
    const float scroll = input.GetAxis("Mouse ScrollWheel");
    if (scroll != 0.0f) ZoomTo(distance - scroll * zoomSpeed);
  }

  engine::Transform& self = GetTransform();
  const glm::vec3 angles = self.EulerAngles();
  // Damping starts from the transform's present angles, while the velocity fields carry the
  // smoothing's state between frames.
  const float newYaw = DampAngle(angles.y, yaw, rotationVelocityX, rotationSmoothTime, dt);
  const float newPitch = DampAngle(angles.x, pitch, rotationVelocityY, rotationSmoothTime, dt);
  const glm::quat rotation = engine::Transform::FromEuler({newPitch, newYaw, 0.0f});
  const glm::vec3 centre = target->GetTransform().Position();
  // Steps back from the target along the view direction: at yaw 0, pitch 90 and distance 10, the
  // camera sits 10 m above it.
  self.SetPosition(centre - rotation * glm::vec3(0.0f, 0.0f, distance));
  self.LookAt(centre);
}

}  // namespace game
