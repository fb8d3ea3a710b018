// Which cameras render and in what order, and rays through screen points.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Engine;

// Cameras are made on a bare Engine and the render queries are asked straight after each change,
// with no tick in between. The first test builds one group of cameras and switches them off and
// on, reading RenderingCameras as the full draw order and TopCamera as its last entry. The second
// makes a new engine per table row and compares the ray from ScreenPointToRay with a direction
// worked out by hand.
TEST(Cameras, DrawOrderIsByDepthThenCreationAndOnlyRenderingCamerasCount) {
  Engine e;
  EXPECT_EQ(engine::TopCamera(e), nullptr);

  auto camera = [&](const char* name, float depth, engine::GameObject* parent = nullptr) -> Camera& {
    auto& c = e.CreateObject(name, parent).AddComponent<Camera>();
    c.depth = depth;
    return c;
  };
  Camera& main = camera("Main", 0.0f);
  Camera& disabled = camera("Disabled", 9.0f);
  disabled.SetEnabled(false);
  auto& rig = e.CreateObject("Rig");
  // This camera stays enabled itself; only its parent is switched off, so leaving it out depends
  // on the state of the whole parent chain.
  Camera& underInactive = camera("Mirror", 8.0f, &rig);
  rig.SetActive(false);
  Camera& hudFirst = camera("HudFirst", 3.0f);
  Camera& hudSecond = camera("HudSecond", 3.0f);
  // Moved under a later root, the first one comes later in the hierarchy: ties still go by creation.
  hudFirst.Owner().SetParent(&e.CreateObject("Overlay"));
  Camera& destroyed = camera("Gone", 7.0f);
  // At depth 7 it would draw above both HUD cameras, so counting it after Destroy would change the
  // list and the top camera below.
  e.Destroy(destroyed.Owner());

  EXPECT_EQ(engine::RenderingCameras(e), (std::vector<Camera*>{&main, &hudFirst, &hudSecond}));
  EXPECT_EQ(engine::TopCamera(e), &hudSecond) << "of equal depths, the later one draws on top";

  rig.SetActive(true);
  EXPECT_EQ(engine::TopCamera(e), &underInactive);
  disabled.SetEnabled(true);
  EXPECT_EQ(engine::TopCamera(e), &disabled);
  disabled.Owner().SetActive(false);
  EXPECT_FALSE(disabled.Renders());
  EXPECT_EQ(engine::TopCamera(e), &underInactive);
}

TEST(Cameras, ScreenPointRaysLeaveFromTheNearPlaneThroughThePoint) {
  const glm::vec2 screen{1280.0f, 720.0f};
  // The expected directions rest on a vertical field of view of 60 degrees, half of it being 30.
  // In the last row the viewport is 640 by 720 pixels, so its left edge lies at x = -tan(30°) *
  // 640 / 720, about -0.513, for z = 1.
  const struct {
    const char* what;
    glm::vec3 euler;  // degrees about x, y, z
    engine::ViewportRect viewport;
    glm::vec2 point;
    glm::vec3 direction;
  } cases[] = {
      {"the centre looks forward", {0, 0, 0}, {}, {640, 360}, {0, 0, 1}},
      {"the top edge is half the field of view up",
       {0, 0, 0},
       {},
       {640, 720},
       {0, glm::sin(glm::radians(30.0f)), glm::cos(glm::radians(30.0f))}},
      {"a turned camera looks where it faces", {0, 90, 0}, {}, {640, 360}, {1, 0, 0}},
      {"a viewport's own centre looks forward", {0, 0, 0}, {0.5f, 0.0f, 0.5f, 1.0f}, {960, 360}, {0, 0, 1}},
      {"the screen's centre is the left edge of a right-half viewport",
       {0, 0, 0},
       {0.5f, 0.0f, 0.5f, 1.0f},
       {640, 360},
       glm::normalize(glm::vec3(-glm::tan(glm::radians(30.0f)) * 640.0f / 720.0f, 0, 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto& object = e.CreateObject("Cam");
    object.GetTransform().SetPosition({5, 2, -3});
    object.GetTransform().SetEulerAngles(c.euler);
    auto& camera = object.AddComponent<Camera>();
    camera.viewport = c.viewport;
    engine::CameraRay ray = camera.ScreenPointToRay(c.point, screen);
    EXPECT_NEAR(glm::distance(ray.direction, c.direction), 0.0f, 1e-4f)
        << ray.direction.x << ", " << ray.direction.y << ", " << ray.direction.z;
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The origin lies on the near plane: nearClip ahead of the camera along its forward.
    float ahead = glm::dot(ray.origin - glm::vec3(5, 2, -3), object.GetTransform().Forward());
    // Only the part along forward is compared, because for an off-centre point the origin is also
    // shifted sideways on the plane.
    EXPECT_NEAR(ahead, camera.nearClip, 1e-4f);
  }
}

}  // namespace
