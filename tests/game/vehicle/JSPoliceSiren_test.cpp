// The siren's toggles, its sound, and the random flash steps of its red and blue lights.
#include "game/vehicle/JSPoliceSiren.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"
#include "support/DrivingButtons.h"
#include "support/EngineTest.h"

namespace {

using game::JSCustomButton;
using game::JSInputController;
using game::JSPoliceSiren;
using Lights = std::vector<engine::Ref<engine::GameObject>>;

// Drives a siren with six red and three blue lights through toggles by the P key or the on-screen
// button. Build makes the scene and must run first, since it sets the pointers the tests use. The
// state is read twice: by a probe inside the frame, after the siren's own step, and by the test
// once the frame has ended. Comparing both tells a light shown by the toggle from one changed
// later by a delayed flash step.
class JSPoliceSirenTest : public test_support::EngineTest {
 protected:
  static constexpr int kRed = 6;
  static constexpr int kBlue = 3;

  void Build(bool withController) {
    StartScene([this, withController](engine::Engine& e) {
      if (withController) {
        auto& c = e.CreateObject("InputController").AddComponent<JSInputController>();
        test_support::AddDrivingButtons(e, c);
        sirenButton = c.sirenButton.Get();
      }
      siren = &e.CreateObject("Quad").AddComponent<JSPoliceSiren>();
      sound = &e.CreateObject("Siren").AddComponent<engine::AudioSource>();
      sound->playOnAwake = false;
      // The sound loops, so its two-second clip cannot run out by itself and IsPlaying changes
      // only when something stops it.
      sound->loop = true;
      sound->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"siren", 2.0});
      siren->sirenSound = sound;
      // Mixed starting states: switching on shows every light whatever the scene gave it.
      for (int i = 0; i < kRed + kBlue; ++i) {
        auto& light = e.CreateObject("Light" + std::to_string(i));
        // Even indexes start shown: three of the six red lights (0, 2, 4) and two of the three
        // blue ones (6, 8).
        light.SetActive(i % 2 == 0);
        (i < kRed ? siren->redLights : siren->blueLights).push_back(&light);
      }
      // Made after the siren, so its frame step sees the lights between the siren's frame step
      // and the frame's delayed calls.
      Record(e.CreateObject("Probe"), "probe", {.frame = [this](test_support::Recorder&) {
               redAfterFrameStep = Count(siren->redLights);
               blueAfterFrameStep = Count(siren->blueLights);
             }});
    });
    Frames(1);
  }

  static int Count(const Lights& lights) {
    int on = 0;
    for (const auto& light : lights) on += light->ActiveSelf() ? 1 : 0;
    return on;
  }

  // The key goes down and up again before the frame runs, and that one frame still sees the press.
  void PressP() {
    engine.GetInput().SetKey("P", true);
    engine.GetInput().SetKey("P", false);
    Frames(1);
  }

  // Reads the siren's state through the field table; std::get throws if the field ever holds
  // something other than a bool.
  bool IsSirenOn() const { return std::get<bool>(engine::TypeOf<JSPoliceSiren>().FindField("isSirenOn")->get(*siren)); }

  JSPoliceSiren* siren = nullptr;
  engine::AudioSource* sound = nullptr;
  JSCustomButton* sirenButton = nullptr;
  // No count can be -1, so a probe that never ran fails the comparison instead of passing with a
  // plausible number.
  int redAfterFrameStep = -1;
  int blueAfterFrameStep = -1;
};

TEST_F(JSPoliceSirenTest, SwitchOnShowsEveryLightPlaysTheSoundAndFlipsTheBlueLightsEveryTenthOfASecond) {
  Build(true);
  PressP();
  EXPECT_TRUE(IsSirenOn());
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(redAfterFrameStep, kRed);
  EXPECT_EQ(blueAfterFrameStep, kBlue);
  EXPECT_EQ(Count(siren->blueLights), kBlue) << "the switch-on frame ends with every blue light shown";
  EXPECT_EQ(Count(siren->redLights), kRed);

  std::vector<double> changes;
  const double start = engine.GetTime().Now();
  int last = Count(siren->blueLights);
  // Stopping half a frame early keeps rounding in the summed frame times from adding one more
  // frame. Flips are due one frame after the switch-on and then every 0.1 s, so five fall inside
  // the half second.
  while (engine.GetTime().Now() - start < 0.5 - kFrame / 2) {
    Frames(1);
    const int now = Count(siren->blueLights);
    ASSERT_TRUE(now == 0 || now == kBlue) << "the blue lights flip together";
    if (now != last) changes.push_back(engine.GetTime().Now() - start);
    last = now;
  }
  ASSERT_EQ(changes.size(), 5u);
  for (std::size_t i = 0; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i], kFrame + 0.1 * static_cast<double>(i), engine::Time::kEpsilon + 1e-6) << "step " << i + 1;
}

TEST_F(JSPoliceSirenTest, FlashStepDrawsOncePerLightRedFirstAndInvertsRedBelowEightTenths) {
  Build(true);
  PressP();
  // The step inverts what it finds, so the earlier state of each red light is needed to work out
  // the expected one.
  const std::vector<bool> redBefore = [&] {
    std::vector<bool> v;
    for (const auto& light : siren->redLights) v.push_back(light->ActiveSelf());
    return v;
  }();
  const int blueBefore = Count(siren->blueLights);
  // A copy of the generator, taken just before the step, yields the same values as the step will
  // draw without advancing the engine's own generator.
  engine::Random mirror = engine.GetRandom();

  engine.RunBetweenFrames([&] { siren->FlickerLights(); });

  for (std::size_t i = 0; i < redBefore.size(); ++i) {
    // The draws are replayed in list order. A shown light with a draw of 0.5 ends hidden; with 0.9
    // it stays shown.
    const bool inverts = mirror.Value() < 0.8f;
    EXPECT_EQ(siren->redLights[i]->ActiveSelf(), inverts != redBefore[i]) << "red light " << i;
  }
  // Blue lights use up a draw each although they flip whatever its value, so the mirror must skip
  // three values to stay level.
  for (int i = 0; i < kBlue; ++i) mirror.Value();
  EXPECT_EQ(Count(siren->blueLights), kBlue - blueBefore);
  // The next values agree only if the step took nine draws in all, six for red and three for blue.
  EXPECT_EQ(engine.GetRandom().Value(), mirror.Value()) << "exactly one draw per light";
}

TEST_F(JSPoliceSirenTest, SwitchOffWithSomeRedLightsHiddenHidesAllAndStopsTheFlashSteps) {
  Build(true);
  PressP();
  // Which red lights hide is random, so wait for a step that hides at least one. All six stay
  // shown in a step with a chance of 0.2 to the sixth power, about 0.00006, so the limit of 120
  // frames is a backstop against an endless loop.
  int frames = 0;
  while (Count(siren->redLights) == kRed && frames++ < 120) Frames(1);
  ASSERT_LT(Count(siren->redLights), kRed);
  PressP();
  EXPECT_FALSE(IsSirenOn());
  EXPECT_FALSE(sound->IsPlaying());
  // A flash step still pending after the switch-off would invert hidden lights and show them again
  // within these frames.
  Frames(60);
  EXPECT_EQ(Count(siren->redLights), 0);
  EXPECT_EQ(Count(siren->blueLights), 0);
}

TEST_F(JSPoliceSirenTest, AClickTogglesOnceAndAClickInTheKeysFrameWaitsForTheNext) {
  Build(true);
  sirenButton->OnPointerClick();
  Frames(1);
  EXPECT_TRUE(IsSirenOn());
  EXPECT_FALSE(sirenButton->isButtonClicked);
  // A click that was not cleared would toggle the siren again in one of these frames.
  Frames(3);
  EXPECT_TRUE(IsSirenOn());

  sirenButton->OnPointerClick();
  // Both inputs wait for the same frame. The key is taken and the click is left, so the siren goes
  // off now and on again one frame later, instead of toggling twice at once.
  PressP();
  EXPECT_FALSE(IsSirenOn()) << "the key toggles";
  EXPECT_TRUE(sirenButton->isButtonClicked) << "the click stays pending";
  Frames(1);
  EXPECT_TRUE(IsSirenOn());
  EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(JSPoliceSirenTest, WithoutAnInputControllerTheKeyStillToggles) {
  Build(false);
  PressP();
  EXPECT_TRUE(IsSirenOn());
  EXPECT_EQ(redAfterFrameStep, kRed);
  PressP();
  EXPECT_FALSE(IsSirenOn());
  EXPECT_EQ(Count(siren->blueLights), 0);
}

}  // namespace
