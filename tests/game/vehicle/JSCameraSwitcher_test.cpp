// Cycling the cameras: one renders and one listener hears after every switch, wrapping round.
#include "game/vehicle/JSCameraSwitcher.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

// Builds a scene of switched-off cameras with paired listeners, then checks which pair is live
// after calls to SwitchCamera. Build must come first in a test, as it fills the lists and the
// switcher that OnlyLive and the tests read. Cameras enter the controller's list and the fixture's
// in the same order, so an index means the same camera in both.
class JSCameraSwitcherTest : public test_support::EngineTest {
 protected:
  void Build(int count) {
    StartScene([this, count](engine::Engine& e) {
      auto& controllerObject = e.CreateObject("InputController");
      auto& controller = controllerObject.AddComponent<game::JSInputController>();
      controller.SetEnabled(false);  // only its camera list matters here
      for (int i = 0; i < count; ++i) {
        auto& o = e.CreateObject("Camera" + std::to_string(i));
        auto& camera = o.AddComponent<engine::Camera>();
        camera.SetEnabled(false);
        auto& listener = o.AddComponent<engine::AudioListener>();
        listener.SetEnabled(false);
        controller.cameras.push_back(&camera);
        cameras.push_back(&camera);
        listeners.push_back(&listener);
      }
      switcher = &e.CreateObject("Switcher").AddComponent<game::JSCameraSwitcher>();
      switcher->inputController = &controller;
    });
    Frames(1);
  }

  /// Index of the one camera that renders, with its listener the one that hears; -1 otherwise.
  int OnlyLive() const {
    int found = -1;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      // A camera and its listener must agree, so a half-switched pair gives -1, as do two live
      // pairs or none.
      if (cameras[i]->Enabled() != listeners[i]->Enabled()) return -1;
      if (cameras[i]->Enabled()) {
        if (found != -1) return -1;
        found = static_cast<int>(i);
      }
    }
    return found;
  }

  std::vector<engine::Camera*> cameras;
  std::vector<engine::AudioListener*> listeners;
  game::JSCameraSwitcher* switcher = nullptr;
};

TEST_F(JSCameraSwitcherTest, StartsOnTheFirstCameraAndLeavesItsListenerAsTheSceneSetIt) {
  Build(3);
  EXPECT_TRUE(cameras[0]->Enabled());
  // The listener is still off here, so OnlyLive would give -1; the parts are checked one by one
  // instead.
  EXPECT_FALSE(listeners[0]->Enabled());
  EXPECT_FALSE(cameras[1]->Enabled());
}

TEST_F(JSCameraSwitcherTest, ThreeCamerasCycleAndExactlyOneRendersWithItsListener) {
  Build(3);
  for (int expected : {1, 2, 0, 1}) {
    switcher->SwitchCamera();
    EXPECT_EQ(OnlyLive(), expected);
  }
}

TEST_F(JSCameraSwitcherTest, OneCameraIsTurnedOffAndOnAgain) {
  Build(1);
  switcher->SwitchCamera();
  // The switch goes from camera 0 to itself. Turning the new one on before the old one off would
  // leave it dark and give -1.
  EXPECT_EQ(OnlyLive(), 0);
}

}  // namespace
