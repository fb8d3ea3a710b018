// The driving buttons' held and click flags, and the throttle and steering that keys (letters or
// arrows) and buttons give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "support/DrivingButtons.h"
#include "support/EngineTest.h"

namespace {

using engine::Engine;
using game::JSCustomButton;
using game::JSInputController;
using test_support::EngineTest;

// The values index buttons_ directly, Accelerate being 0 and Right 3, so their order has to match
// the order in which AddDrivingButtons fills the array.
enum Pad { Accelerate, Rev, Left, Right };

class VehicleInput : public EngineTest {
 protected:
  void SetUp() override {
    // The controller is created first because AddDrivingButtons takes it by reference; both
    // members are set only once this scene callback has run.
    StartScene([&](Engine& e) {
      input_ = &e.CreateObject("InputController").AddComponent<JSInputController>();
      buttons_ = test_support::AddDrivingButtons(e, *input_);
    });
  }
  void Keys(const std::vector<std::string>& keys, bool down) {
    for (const auto& k : keys) engine.GetInput().SetKey(k, down);
  }
  void Pads(const std::vector<Pad>& pads, bool down) {
    // Sends press and release without a click, so the cases below rest on the held state alone.
    for (Pad p : pads) down ? buttons_[p]->OnPointerDown() : buttons_[p]->OnPointerUp();
  }

  JSInputController* input_ = nullptr;
  test_support::DrivingButtons buttons_{};
};

TEST_F(VehicleInput, KeysAndButtonsGiveThrottleAndSteeringWithForwardAndLeftWinning) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::vector<Pad> pads;
    float throttle;
    float steering;
  };
  // Opposing inputs don't cancel out: W with S gives 1 rather than 0, and A with D gives -1,
  // whether they come from keys or buttons.
  const Case cases[] = {
      {"nothing held", {}, {}, 0.0f, 0.0f},
      {"W", {"W"}, {}, 1.0f, 0.0f},
      {"S", {"S"}, {}, -1.0f, 0.0f},
      {"W and S", {"W", "S"}, {}, 1.0f, 0.0f},
      {"accelerate button and S", {"S"}, {Accelerate}, 1.0f, 0.0f},
      {"rev button", {}, {Rev}, -1.0f, 0.0f},
      {"W and rev button", {"W"}, {Rev}, 1.0f, 0.0f},
      {"A", {"A"}, {}, 0.0f, -1.0f},
      {"D", {"D"}, {}, 0.0f, 1.0f},
      {"A and D", {"A", "D"}, {}, 0.0f, -1.0f},
      {"right button", {}, {Right}, 0.0f, 1.0f},
      {"left button and D", {"D"}, {Left}, 0.0f, -1.0f},
      {"S, D and right button", {"S", "D"}, {Right}, -1.0f, 1.0f},
      {"up arrow", {"UpArrow"}, {}, 1.0f, 0.0f},
      {"down arrow", {"DownArrow"}, {}, -1.0f, 0.0f},
      {"up and down arrows", {"UpArrow", "DownArrow"}, {}, 1.0f, 0.0f},
      {"S and up arrow", {"S", "UpArrow"}, {}, 1.0f, 0.0f},
      {"left arrow", {"LeftArrow"}, {}, 0.0f, -1.0f},
      {"right arrow", {"RightArrow"}, {}, 0.0f, 1.0f},
      {"D and left arrow", {"D", "LeftArrow"}, {}, 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keys(c.keys, true);
    Pads(c.pads, true);
    Frames(40);  // 0.67 s: past full lock at 2 units per second
    EXPECT_EQ(input_->GetVerticalInput(), c.throttle);
    EXPECT_EQ(input_->GetHorizontalInput(), c.steering);
    Keys(c.keys, false);
    Pads(c.pads, false);
    // Steering needs 30 frames to return from full lock, so 40 bring it to exactly 0 and the next
    // case starts from rest.
    Frames(40);
    EXPECT_EQ(input_->GetVerticalInput(), 0.0f);
    EXPECT_EQ(input_->GetHorizontalInput(), 0.0f);
  }
}

TEST_F(VehicleInput, SteeringMovesAtSteerSpeedOutAndBackAndAcrossCentre) {
  engine.GetInput().SetKey("A", true);
  Frames(12);  // 0.2 s
  // 12 frames of 1/60 s at 2 units per second make 0.4, negative because left is negative.
  EXPECT_NEAR(input_->horizontalInput, -0.4f, 1e-5f);
  engine.GetInput().SetKey("A", false);
  Frames(6);
  EXPECT_NEAR(input_->horizontalInput, -0.2f, 1e-5f);
  // From -0.2 the way back takes six frames of 1/30 each; after five about -0.033 is left.
  Frames(5);
  EXPECT_LT(input_->horizontalInput, 0.0f);
  Frames(1);
  EXPECT_NEAR(input_->horizontalInput, 0.0f, 1e-6f);
  // The sixth frame may leave a rounding remainder, so exact zero is expected one frame later,
  // which also shows that steering doesn't overshoot centre.
  Frames(1);
  EXPECT_EQ(input_->horizontalInput, 0.0f);

  // Full left to full right takes 1 s, passing centre halfway.
  engine.GetInput().SetKey("A", true);
  Frames(40);
  engine.GetInput().SetKey("A", false);
  engine.GetInput().SetKey("D", true);
  Frames(30);
  EXPECT_NEAR(input_->horizontalInput, 0.0f, 1e-5f);
  // 29 frames from centre reach about 0.967; two more pass the limit even with rounding, so the
  // value must stop at exactly 1.
  Frames(29);
  EXPECT_LT(input_->horizontalInput, 1.0f);
  Frames(2);
  EXPECT_EQ(input_->horizontalInput, 1.0f);

  // A slower scene rate.
  engine.GetInput().SetKey("D", false);
  input_->steerSpeed = 0.5f;
  // With no key held, one second at 0.5 units per second brings full right down from 1 to 0.5.
  Frames(60);
  EXPECT_NEAR(input_->horizontalInput, 0.5f, 1e-5f);
}

TEST_F(VehicleInput, AClickIsReportedOnceAndWaitsForItsReader) {
  // Index 5 lies beyond the four that Pad names.
  JSCustomButton& b = *buttons_[5];
  EXPECT_TRUE(b.IsButtonReleased());
  EXPECT_FALSE(b.IsButtonClicked());

  b.OnPointerDown();
  EXPECT_TRUE(b.IsButtonPressed());
  EXPECT_FALSE(b.IsButtonReleased());
  b.OnPointerUp();
  b.OnPointerClick();
  Frames(30);  // nothing reads it meanwhile
  // Reading the field leaves the click pending, whereas IsButtonClicked() clears it as it returns
  // true, so this check has to come first.
  EXPECT_TRUE(b.isButtonClicked);
  EXPECT_TRUE(b.IsButtonClicked());
  EXPECT_FALSE(b.IsButtonClicked());
  EXPECT_FALSE(b.isButtonClicked);

  // Let go outside the button: the host sends no click.
  b.OnPointerDown();
  b.OnPointerUp();
  EXPECT_FALSE(b.IsButtonPressed());
  EXPECT_TRUE(b.IsButtonReleased());
  EXPECT_FALSE(b.IsButtonClicked());
}

TEST_F(VehicleInput, ScriptsReachThePointerEntryPointsAndTheFlagsByName) {
  const auto& type = engine::TypeOf<JSCustomButton>();
  JSCustomButton& b = *buttons_[0];
  // No release comes between the two calls, so both flags must be able to be set at once.
  for (const char* op : {"OnPointerDown", "OnPointerClick"}) type.FindOperation(op)->invoke(b, 0);
  EXPECT_EQ(std::get<bool>(type.FindField("isButtonPressed")->get(b)), true);
  EXPECT_EQ(std::get<bool>(type.FindField("isButtonClicked")->get(b)), true);
  // The controller picks up the button during a frame; throttle jumps straight to 1 in that frame,
  // with no ramp like the steering's.
  Frames(1);
  EXPECT_EQ(input_->verticalInput, 1.0f);
  type.FindOperation("OnPointerUp")->invoke(b, 0);
  Frames(1);
  EXPECT_EQ(input_->verticalInput, 0.0f);
}

}  // namespace
