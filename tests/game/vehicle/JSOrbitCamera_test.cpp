// The orbit camera: drags and touches in the middle of the screen, clamped pitch, shorter-arc
// smoothing, and zoom transitions that restart from wherever the last one got to.
#include "game/vehicle/JSOrbitCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderState.h"
#include "support/EngineTest.h"

namespace {

// The default 1280 x 720 screen; its middle 30 % spans x 448..832 and y 252..468 (pixels).
constexpr glm::vec2 kCentre{640.0f, 360.0f};

class JSOrbitCameraTest : public test_support::EngineTest {
 protected:
  void SetUp() override { engine::InstallRenderState(engine); }

  /// The target at the origin and the camera at CAMERAAT (metres).
  void Start(glm::vec3 cameraAt = {0.0f, 0.0f, -10.0f}, float zoomTime = 0.5f) {
    StartScene([=, this](engine::Engine& e) {
      target = &e.CreateObject("target");
      camera = &e.CreateObject("OrbitCamera");
      camera->GetTransform().SetPosition(cameraAt);
      orbit = &camera->AddComponent<game::JSOrbitCamera>();
      orbit->target = target;
      orbit->zoomTime = zoomTime;
    });
    Frames(1);
  }

  float Runtime(std::string_view field) const {
    return std::get<float>(engine::TypeOf<game::JSOrbitCamera>().FindField(field)->get(*orbit));
  }
  void SetRuntime(std::string_view field, float value) {
    engine::TypeOf<game::JSOrbitCamera>().FindField(field)->set(*orbit, value);
  }

  /// One frame in which the pointer moves from FROM to TO (pixels) with the primary button HELD.
  void Drag(glm::vec2 from, glm::vec2 to, bool held = true) {
    engine::Input& input = engine.GetInput();
    input.SetMousePosition(from);
    Frames(1);
    input.SetMouseButton(0, held);
    input.SetMousePosition(to);
    Frames(1);
    input.SetMouseButton(0, false);
    Frames(1);
  }

  /// One frame with TOUCHES (and SCROLL notches), then none.
  void TouchFrame(std::vector<engine::Touch> touches, float scroll = 0.0f) {
    engine.GetInput().SetTouches(std::move(touches));
    engine.GetInput().AddScroll(scroll);
    Frames(1);
    engine.GetInput().SetTouches({});
  }

  /// One frame with SCROLL notches of the wheel.
  void Scroll(float notches) {
    engine.GetInput().AddScroll(notches);
    Frames(1);
  }

  glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

  engine::GameObject* target = nullptr;
  engine::GameObject* camera = nullptr;
  game::JSOrbitCamera* orbit = nullptr;
};

TEST_F(JSOrbitCameraTest, MouseTurnsOnlyWhileThePointerIsInTheMiddleArea) {
  const struct {
    const char* what;
    glm::vec2 from, to;
    bool held;
    float yaw, pitch;  // degrees after the drag; the axes are 0.1 per pixel, 5° per unit
  } kCases[] = {
      {"inside, held", kCentre, kCentre + glm::vec2(20, 0), true, 10.0f, 45.0f},
      {"inside, dragged up", kCentre, kCentre + glm::vec2(0, 20), true, 0.0f, 35.0f},
      {"inside, not held", kCentre, kCentre + glm::vec2(20, 0), false, 0.0f, 45.0f},
      {"began outside, now inside", {300, 360}, {460, 360}, true, 80.0f, 45.0f},
      {"began inside, now outside", kCentre, {900, 360}, true, 0.0f, 45.0f},
      {"just left of the area", {420, 360}, {440, 360}, true, 0.0f, 45.0f},
      {"just inside its left edge", {430, 360}, {450, 360}, true, 10.0f, 45.0f},
      {"just below the area", {640, 230}, {660, 250}, true, 0.0f, 45.0f},
      {"just inside its lower edge", {640, 235}, {660, 255}, true, 10.0f, 45.0f - 10.0f},
  };
  Start();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetRuntime("yaw", 0.0f);
    SetRuntime("pitch", 45.0f);
    Drag(c.from, c.to, c.held);
    EXPECT_FLOAT_EQ(Runtime("yaw"), c.yaw);
    EXPECT_FLOAT_EQ(Runtime("pitch"), c.pitch);
  }
}

TEST_F(JSOrbitCameraTest, PitchStaysWithinFiveAndNinetyWhileYawIsUnbounded) {
  Start();
  for (int i = 0; i < 6; ++i) {
    Drag({460, 260}, {820, 460});  // 36 × 5° right and 20 × 5° up each time
    EXPECT_GE(Runtime("pitch"), 5.0f);
  }
  EXPECT_FLOAT_EQ(Runtime("pitch"), 5.0f);
  EXPECT_FLOAT_EQ(Runtime("yaw"), 6 * 180.0f);
  for (int i = 0; i < 6; ++i) {
    Drag({460, 460}, {460, 260});
    EXPECT_LE(Runtime("pitch"), 90.0f);
  }
  EXPECT_FLOAT_EQ(Runtime("pitch"), 90.0f);
}

TEST_F(JSOrbitCameraTest, SitsDistanceBehindTheTargetAlongItsForwardAndLooksAtIt) {
  const float d = 10.0f;
  const float s = d * std::sqrt(0.5f);
  const struct {
    const char* what;
    float yaw, pitch;
    glm::vec3 position;
  } kCases[] = {
      {"defaults: above and behind", 0.0f, 45.0f, {0.0f, s, -s}},  // positive pitch looks down
      {"turned right", 90.0f, 45.0f, {-s, s, 0.0f}},               // positive yaw faces +x
      {"nearly level", 0.0f, 5.0f, {0.0f, d * std::sin(glm::radians(5.0f)), -d * std::cos(glm::radians(5.0f))}},
      {"straight down", 0.0f, 90.0f, {0.0f, d, 0.0f}},
  };
  Start();
  EXPECT_FLOAT_EQ(orbit->distance, d);  // measured before the first frame
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetRuntime("yaw", c.yaw);
    SetRuntime("pitch", c.pitch);
    Frames(180);
    const glm::vec3 p = CameraPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-2f);
    EXPECT_NEAR(p.y, c.position.y, 1e-2f);
    EXPECT_NEAR(p.z, c.position.z, 1e-2f);
    const glm::vec3 toTarget = glm::normalize(-p);
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toTarget), 1.0f, 1e-4f);
  }
}

TEST_F(JSOrbitCameraTest, SmoothingTurnsThroughZeroFrom350To10) {
  Start();
  SetRuntime("yaw", 350.0f);
  Frames(180);
  ASSERT_NEAR(camera->GetTransform().EulerAngles().y, 350.0f, 1e-2f);
  SetRuntime("yaw", 10.0f);
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const float y = camera->GetTransform().EulerAngles().y;
    ASSERT_TRUE(y >= 349.99f || y <= 10.01f) << "frame " << i << " yaw " << y;
  }
  EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 10.0f, 1e-2f);
}

engine::Touch Finger(int id, glm::vec2 position, glm::vec2 delta,
                     engine::TouchPhase phase = engine::TouchPhase::Moved) {
  return engine::Touch{id, position, delta, phase};
}

TEST_F(JSOrbitCameraTest, TwoMovingFingersInTheMiddleTurnAndPinchOtherwiseNothingNotEvenTheWheel) {
  using engine::TouchPhase;
  // Spread from 64 px apart to 80 px: (80 − 64) × 10 × 1/60 s = 2.667 m further away.
  const engine::Touch left = Finger(0, {600, 360}, {-6, 4});
  const engine::Touch right = Finger(1, {680, 360}, {10, 4});
  const struct {
    const char* what;
    std::vector<engine::Touch> touches;
    float yaw, pitch, distance;  // degrees, degrees, metres once any zoom is over
  } kCases[] = {
      {"both inside and moving", {left, right}, 10.0f, 25.0f, 10.0f + 16.0f * 10.0f / 60.0f},
      {"first outside", {Finger(0, {300, 360}, {-6, 4}), right}, 0.0f, 45.0f, 10.0f},
      {"second outside", {left, Finger(1, {900, 360}, {10, 4})}, 0.0f, 45.0f, 10.0f},
      {"first just put down", {Finger(0, {600, 360}, {-6, 4}, TouchPhase::Began), right}, 0.0f, 45.0f, 10.0f},
      {"second not moving", {left, Finger(1, {680, 360}, {10, 4}, TouchPhase::Stationary)}, 0.0f, 45.0f, 10.0f},
      // Any other count reads the wheel instead: 0.1 notch × 10 m closer.
      {"three fingers", {left, right, Finger(2, kCentre, {4, 4})}, 0.0f, 45.0f, 9.0f},
  };
  Start();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SetRuntime("yaw", 0.0f);
    SetRuntime("pitch", 45.0f);
    orbit->distance = 10.0f;
    TouchFrame(c.touches, 0.1f);
    Frames(60);
    EXPECT_FLOAT_EQ(Runtime("yaw"), c.yaw);
    EXPECT_FLOAT_EQ(Runtime("pitch"), c.pitch);
    EXPECT_NEAR(orbit->distance, c.distance, 1e-4f);
  }
}

TEST_F(JSOrbitCameraTest, PinchingTogetherBringsTheCameraCloser) {
  Start();
  TouchFrame({Finger(0, {600, 360}, {10, 0}), Finger(1, {680, 360}, {-10, 0})});  // 100 px to 80 px
  Frames(60);
  EXPECT_NEAR(orbit->distance, 10.0f - 20.0f * 10.0f / 60.0f, 1e-4f);
}

TEST_F(JSOrbitCameraTest, ScrollZoomsWithinTheLimitsOverZoomTime) {
  const struct {
    const char* what;
    float notches, zoomTime;
    float distance;  // metres the transition ends at
  } kCases[] = {
      {"forward brings it closer", 0.2f, 0.5f, 8.0f},      {"back takes it away", -0.2f, 0.5f, 12.0f},
      {"asking for 3 stops at minZoom", 0.7f, 0.5f, 5.0f}, {"asking for 20 stops at maxZoom", -1.0f, 0.5f, 15.0f},
      {"zoomTime 0 jumps at once", 0.2f, 0.0f, 8.0f},
  };
  Start();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    orbit->distance = 10.0f;
    orbit->zoomTime = c.zoomTime;
    Scroll(c.notches);
    if (c.zoomTime == 0.0f) {
      EXPECT_EQ(orbit->distance, c.distance);
      continue;
    }
    Frames(15);  // half of zoomTime, within a frame
    EXPECT_NEAR(orbit->distance, (10.0f + c.distance) * 0.5f, std::abs(c.distance - 10.0f) / 30.0f);
    Frames(20);
    EXPECT_EQ(orbit->distance, c.distance);
    EXPECT_NEAR(glm::length(CameraPosition()), c.distance, 1e-3f);
  }
}

TEST_F(JSOrbitCameraTest, ADistanceMeasuredOutsideTheLimitsStaysUntilTheFirstZoom) {
  Start({0.0f, 0.0f, -30.0f});
  Frames(120);
  EXPECT_FLOAT_EQ(orbit->distance, 30.0f);
  EXPECT_NEAR(glm::length(CameraPosition()), 30.0f, 1e-3f);
  Scroll(0.1f);  // asks for 29
  Frames(60);
  EXPECT_EQ(orbit->distance, 15.0f);
}

TEST_F(JSOrbitCameraTest, ASecondZoomStopsTheFirstWhereItIsAndStartsFromThere) {
  Start();
  Scroll(-1.0f);  // towards 15
  Frames(15);
  const float reached = orbit->distance;
  ASSERT_GT(reached, 11.0f);
  ASSERT_LT(reached, 14.0f);
  Scroll(0.5f);  // asks for reached − 5
  const float target = reached - 5.0f;
  float previous = orbit->distance;
  EXPECT_NEAR(previous, reached, 1e-4f);  // no jump back to 10 nor on to 15
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    ASSERT_LE(orbit->distance, previous) << "frame " << i;  // the first transition no longer pulls outwards
    previous = orbit->distance;
  }
  EXPECT_EQ(orbit->distance, target);
}

}  // namespace
