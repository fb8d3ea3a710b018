// Light toggles from keys and clicks, signal blinking, and reverse and brake lights following their
// keys (S or the down arrow, Space).
#include "game/vehicle/JSVehicleLightControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "support/DrivingButtons.h"
#include "support/EngineTest.h"

namespace {

using game::JSCustomButton;
using game::JSInputController;
using game::JSVehicleLightControl;
using Group = std::vector<engine::Ref<engine::GameObject>> JSVehicleLightControl::*;
using Button = engine::Ref<JSCustomButton> JSInputController::*;

// Mixed is the state the scene starts each group in, so finding it later means nothing has written
// to that group.
enum class Shown { All, None, Mixed };

// Builds a light control with five groups of two lights and reads each group back as one value.
// Build comes first and fills in the pointers; Press and SignalChanges then advance the frames.
// Groups and buttons are passed as member pointers, which lets the same test body run for each
// kind of light.
class JSVehicleLightControlTest : public test_support::EngineTest {
 protected:
  void Build(bool withController) {
    StartScene([this, withController](engine::Engine& e) {
      if (withController) controller = &AddController(e);
      lights = &e.CreateObject("Quad").AddComponent<JSVehicleLightControl>();
      for (Group g : {&JSVehicleLightControl::headlightElements, &JSVehicleLightControl::signalElements,
                      &JSVehicleLightControl::extraLightsElements, &JSVehicleLightControl::reverseLightsElements,
                      &JSVehicleLightControl::brakeLightsElements}) {
        // Mixed on purpose: a toggle sets the whole group, whatever state the scene gave it.
        for (bool active : {true, false}) {
          // The live object count grows with each light made, which gives the lights distinct
          // names.
          auto& light = e.CreateObject("Light" + std::to_string(e.LiveObjectCount()));
          light.SetActive(active);
          (lights->*g).push_back(&light);
        }
      }
    });
    Frames(1);
  }

  // Shared by Build and by the test that adds a controller to a scene already running.
  static JSInputController& AddController(engine::Engine& e) {
    auto& c = e.CreateObject("InputController").AddComponent<JSInputController>();
    test_support::AddDrivingButtons(e, c);
    return c;
  }

  // Counts the lights switched on. Zero is tested before the size, so an empty group reads as
  // None; one light of two reads as Mixed.
  Shown State(Group g) const {
    int on = 0;
    for (const auto& light : lights->*g) on += light->ActiveSelf() ? 1 : 0;
    if (on == 0) return Shown::None;
    return on == static_cast<int>((lights->*g).size()) ? Shown::All : Shown::Mixed;
  }
  Shown Signal() const { return State(&JSVehicleLightControl::signalElements); }

  /// Presses and lets go of KEY between frames, then runs the frame that sees the press.
  void Press(const std::string& key) {
    engine.GetInput().SetKey(key, true);
    engine.GetInput().SetKey(key, false);
    Frames(1);
  }

  /// Scaled seconds after now at which the signal group changes, over the next SECONDS.
  std::vector<double> SignalChanges(double seconds) {
    std::vector<double> changes;
    // Times count from the moment of the call, so a caller that wants them relative to a switch-on
    // must call straight after that frame.
    const double start = engine.GetTime().Now();
    Shown last = Signal();
    while (engine.GetTime().Now() - start < seconds) {
      Frames(1);
      // The group is sampled once per frame, so a change is dated to the end of the frame in which
      // it appears.
      if (Signal() != last) changes.push_back(engine.GetTime().Now() - start);
      last = Signal();
    }
    return changes;
  }

  static void ExpectBlinksEveryHalfSecond(const std::vector<double>& changes) {
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_EQ(changes.size(), 4u);
    // Each wait starts in the frame the last one ended, so a period may take one frame more.
    double previous = 0.0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
      // The centre and the tolerance are both half a frame wide, so a gap may be anything from 0.5
      // s to 0.5 s plus one frame, with a little room for rounding.
      EXPECT_NEAR(changes[i] - previous, 0.5 + kFrame / 2, kFrame / 2 + engine::Time::kEpsilon) << "change " << i;
      previous = changes[i];
    }
  }

  JSInputController* controller = nullptr;
  JSVehicleLightControl* lights = nullptr;
};

// Ties a key to its on-screen button and the group both of them toggle.
struct ToggleCase {
  const char* name;
  const char* key;
  Button button;
  Group group;
};

const ToggleCase kToggles[] = {
    {"Headlights", "H", &JSInputController::headLightsButton, &JSVehicleLightControl::headlightElements},
    {"Signal", "T", &JSInputController::signalLightsButton, &JSVehicleLightControl::signalElements},
    {"ExtraLights", "E", &JSInputController::extraLightsButton, &JSVehicleLightControl::extraLightsElements},
};

class JSVehicleLightToggleTest : public JSVehicleLightControlTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(JSVehicleLightToggleTest, KeyAndClickEachToggleTheWholeGroup) {
  const ToggleCase& c = GetParam();
  Build(true);
  // The member pointer picks the controller's reference, and the star in front follows it to the
  // button itself.
  JSCustomButton& button = *(controller->*c.button);
  Press(c.key);
  EXPECT_EQ(State(c.group), Shown::All);
  button.OnPointerClick();
  // A click only marks the button; the lights change in the frame that reads the mark.
  Frames(1);
  EXPECT_EQ(State(c.group), Shown::None);
  EXPECT_FALSE(button.isButtonClicked) << "the click is consumed";
  Frames(3);
  EXPECT_EQ(State(c.group), Shown::None) << "a consumed click toggles once";
}

TEST_P(JSVehicleLightToggleTest, KeyWinsTheFrameAndTheClickTogglesBackInTheNext) {
  const ToggleCase& c = GetParam();
  Build(true);
  JSCustomButton& button = *(controller->*c.button);
  // Click and key are both waiting when the frame runs. The key is taken and the click kept, so
  // the group is shown first and hidden one frame later.
  button.OnPointerClick();
  Press(c.key);
  EXPECT_EQ(State(c.group), Shown::All);
  EXPECT_TRUE(button.isButtonClicked) << "the click stays pending";
  Frames(1);
  EXPECT_EQ(State(c.group), Shown::None);
  EXPECT_FALSE(button.isButtonClicked);
}

TEST_P(JSVehicleLightToggleTest, WithoutAnInputControllerTheKeyActsAndALaterControllerIsFound) {
  const ToggleCase& c = GetParam();
  Build(false);
  Press(c.key);
  EXPECT_EQ(State(c.group), Shown::All);
  JSInputController* late = nullptr;
  // The controller appears after the light control has already run without one, so it has to be
  // looked for again later.
  engine.RunBetweenFrames([&] { late = &AddController(engine); });
  // Gives the light control a frame to pick up the new controller before the click arrives.
  Frames(1);
  (late->*c.button)->OnPointerClick();
  Frames(1);
  EXPECT_EQ(State(c.group), Shown::None);
}

INSTANTIATE_TEST_SUITE_P(Toggles, JSVehicleLightToggleTest, ::testing::ValuesIn(kToggles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JSVehicleLightControlTest, SignalBlinksHalfASecondOnAndOffFromTheSwitchOn) {
  Build(true);
  Press("T");
  EXPECT_EQ(Signal(), Shown::All);
  // Four waits of half a second, each up to one frame longer, end by 2 s plus four frames. The
  // window of five extra frames holds them all, while a fifth change is due only after 2.5 s.
  ExpectBlinksEveryHalfSecond(SignalChanges(2.0 + 5 * kFrame));
}

TEST_F(JSVehicleLightControlTest, SignalSwitchedOffHidesTheGroupAndStopsBlinking) {
  Build(true);
  Press("T");
  Frames(40);  // past the first inversion: the group is hidden, then shown again
  Press("T");
  EXPECT_EQ(Signal(), Shown::None);
  EXPECT_TRUE(SignalChanges(2.0).empty());
  // Hidden lights alone would not show that the routine has ended, so the running routines are
  // counted as well.
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

TEST_F(JSVehicleLightControlTest, SignalOnOffOnWithinHalfASecondRunsOneRoutineTimedFromTheLastSwitchOn) {
  Build(true);
  Press("T");
  // Five frames are far less than the half-second wait, so the first routine is still waiting when
  // the signal goes off.
  Frames(5);
  Press("T");
  Frames(5);
  controller->signalLightsButton->OnPointerClick();
  Frames(1);
  EXPECT_EQ(Signal(), Shown::All);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1u);
  // The measurement starts at the last switch-on, twelve frames after the first one. A wait left
  // over from the first would end about twelve frames early and break the spacing.
  ExpectBlinksEveryHalfSecond(SignalChanges(2.0 + 5 * kFrame));
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1u);
}

TEST_F(JSVehicleLightControlTest, StartFlickeringWhileBlinkingLeavesTheOneRoutineAlone) {
  Build(true);
  Press("T");
  // A second start would invert the group at once and add a second routine; the two checks below
  // look for one effect each.
  engine.RunBetweenFrames([&] { lights->StartFlickering(); });
  EXPECT_EQ(Signal(), Shown::All) << "no second first inversion";
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1u);
}

// A group that follows a held key. The button is the on-screen control for the same action, used
// to show that it does not move the lights.
struct HeldCase {
  const char* name;
  const char* key;
  Button button;
  Group group;
};

const HeldCase kHeld[] = {
    {"Reverse", "S", &JSInputController::revButton, &JSVehicleLightControl::reverseLightsElements},
    {"ReverseByArrow", "DownArrow", &JSInputController::revButton, &JSVehicleLightControl::reverseLightsElements},
    {"Brake", "Space", &JSInputController::brakeButton, &JSVehicleLightControl::brakeLightsElements},
};

class JSVehicleLightHeldTest : public JSVehicleLightControlTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(JSVehicleLightHeldTest, ShownWhileTheKeyIsHeldAndHiddenInTheFrameItIsReleased) {
  const HeldCase& c = GetParam();
  Build(true);
  engine.GetInput().SetKey(c.key, true);
  // Checking frame after frame tells a light that follows the held key from one that merely
  // toggles on the press.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_EQ(State(c.group), Shown::All) << "frame " << i;
  }
  engine.GetInput().SetKey(c.key, false);
  Frames(1);
  EXPECT_EQ(State(c.group), Shown::None);
}

TEST_P(JSVehicleLightHeldTest, TheOnScreenButtonLeavesTheGroupAsTheSceneSetIt) {
  const HeldCase& c = GetParam();
  Build(true);
  (controller->*c.button)->OnPointerDown();
  Frames(5);
  (controller->*c.button)->OnPointerUp();
  Frames(1);
  // Lights that followed the button would read All while it was down and None after it was let go;
  // Mixed shows neither was written.
  EXPECT_EQ(State(c.group), Shown::Mixed);
}

TEST_F(JSVehicleLightControlTest, ReverseLightsStayOnWhileEitherReverseKeyIsHeld) {
  Build(true);
  engine.GetInput().SetKey("S", true);
  engine.GetInput().SetKey("DownArrow", true);
  Frames(2);
  // Letting go of one key while the other stays down must not count as the release of the reverse
  // input.
  engine.GetInput().SetKey("S", false);
  Frames(1);
  EXPECT_EQ(State(&JSVehicleLightControl::reverseLightsElements), Shown::All);
  engine.GetInput().SetKey("DownArrow", false);
  Frames(1);
  EXPECT_EQ(State(&JSVehicleLightControl::reverseLightsElements), Shown::None);
}

INSTANTIATE_TEST_SUITE_P(HeldKeys, JSVehicleLightHeldTest, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
