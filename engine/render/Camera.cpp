// Camera matrices, screen rays and the draw order of cameras.
#include "engine/render/Camera.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

bool Camera::Renders() const { return IsLive() && IsActiveAndEnabled(); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Scale is left out: a scaled parent must not stretch what the camera sees.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(glm::vec2 screenSize) const {
  float aspect = (viewport.width * screenSize.x) / (viewport.height * screenSize.y);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

CameraRay Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 screenSize) const {
  glm::vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
  glm::vec2 size{viewport.width * screenSize.x, viewport.height * screenSize.y};
  glm::vec2 ndc = (point - origin) / size * 2.0f - 1.0f;
  glm::mat4 toWorld = glm::inverse(ProjectionMatrix(screenSize) * ViewMatrix());
  glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
  glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
  return {from, glm::normalize(to - from)};
}

std::vector<Camera*> RenderingCameras(const Engine& engine) {
  std::vector<Camera*> cameras;
  // Only active subtrees can hold a camera that renders, so switched-off branches are skipped.
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components())
      if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->Renders()) cameras.push_back(camera);
    for (GameObject* child : o.Children()) collect(*child);
  };
  for (GameObject* root : engine.RootObjects()) collect(*root);
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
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
