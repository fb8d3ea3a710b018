// Camera matrices, screen rays and the draw order of cameras.
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Turns a camera's pose and viewport into view and projection matrices, and inverts their product
// to turn a screen point into a world ray. Enabled cameras add themselves to the engine's render
// registry; RenderingCameras filters and sorts that set afresh on each call, and TopCamera takes
// its last entry.
bool Camera::Renders() const { return IsLive() && IsActiveAndEnabled(); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Scale is left out: a scaled parent must not stretch what the camera sees.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
  // A half-width viewport on a 1600 by 900 screen gives 800 / 900, about 0.89; a zero height would
  // divide by zero.
  float aspect = (viewport.width * screenSize.x) / (viewport.height * screenSize.y);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

CameraRay Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 screenSize) const {
  glm::vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
  glm::vec2 size{viewport.width * screenSize.x, viewport.height * screenSize.y};
  // Maps the viewport to -1..1: in a full 800 by 600 view, pixel (400, 300) gives (0, 0).
  glm::vec2 ndc = (point - origin) / size * 2.0f - 1.0f;
  glm::mat4 toWorld = glm::inverse(ProjectionMatrix(screenSize) * ViewMatrix());
  glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
  // Undoing a perspective projection leaves w other than 1, so both points need this divide before
  // they are subtracted.
  glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
  glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
  return {from, glm::normalize(to - from)};
}

void Camera::OnEnabled() { RenderRegistryOf(GetEngine()).cameras.Add(this); }
void Camera::OnDisabled() { RenderRegistryOf(GetEngine()).cameras.Remove(this); }

std::vector<Camera*> RenderingCameras(const Engine& engine) {
  std::vector<Camera*> cameras;
  // A destroyed camera stays registered until its object is freed after the step.
  if (const auto* registry = engine.GetService<RenderRegistry>())
    for (Camera* camera : registry->cameras.Items())
      if (camera->Renders()) cameras.push_back(camera);
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // std::sort is not stable, so equal depths need the creation index for a repeatable order.
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->CreationIndex() < b->CreationIndex();
  });
  return cameras;
}

Camera* TopCamera(const Engine& engine) {
  std::vector<Camera*> cameras = RenderingCameras(engine);
  return cameras.empty() ? nullptr : cameras.back();
}

}  // namespace engine
