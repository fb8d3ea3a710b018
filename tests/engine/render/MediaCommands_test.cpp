// The sound, effect and camera scenario commands, run in process against a small stage.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/ScenarioRunner.h"

namespace {

using engine::ScenarioOutcome;

/// Points at the stage's second camera, so scripts can name it as a field.
class Rig : public engine::Behaviour {
 public:
  // Scripts use this name to reach the component, as in "MediaRig.rearCamera", so changing it
  // breaks the scenario lines below.
  static constexpr std::string_view TypeName = "MediaRig";
  static void Describe(engine::TypeBuilder<Rig>& b) { b.Field("rearCamera", &Rig::rearCamera); }
  engine::Ref<engine::Camera> rearCamera;
};

// Each test gets its own engine with the stage already running. Tests may change components
// directly and then call Run, which sends scenario text through the parser and the runner against
// that same engine.
class MediaCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Register only has to store the builder under its name; StartScene below asks for it by that
    // name, so the order of the two calls matters.
    e.GetScenes().Register("Stage", [](engine::Engine& engine) {
      auto motor = std::make_shared<const engine::AudioClip>(engine::AudioClip{"Motor", 0.5});
      auto& quad = engine.CreateObject("Quad");
      auto& engineSound = quad.AddComponent<engine::AudioSource>();
      engineSound.clip = motor;
      engineSound.loop = true;
      engineSound.SetPitch(1.5f);
      auto& horn = engine.CreateObject("Horn").AddComponent<engine::AudioSource>();
      horn.clip = motor;
      // Set while the scene is being built, before the source starts, so the horn is silent from
      // the first frame although it has a clip.
      horn.playOnAwake = false;
      engine.CreateObject("Dust").AddComponent<engine::ParticleSystem>().playOnAwake = false;
      engine.CreateObject("Camera").AddComponent<engine::Camera>();
      // Two cameras on one object: a field names the second, the object alone the first.
      quad.AddComponent<engine::Camera>();
      // Disabled while its sibling on Quad stays on, so "Quad" and "MediaRig.rearCamera" must give
      // different answers; picking the wrong one of the two shows up at once.
      auto& rear = quad.AddComponent<engine::Camera>();
      rear.SetEnabled(false);
      quad.AddComponent<Rig>().rearCamera = &rear;
    });
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up objects on
    // a stage that did not start.
    ASSERT_TRUE(e.StartScene("Stage"));
  }

  // Text that does not parse comes back as a Malformed outcome carrying the parser's error, and no
  // host is made. The host wraps the fixture's engine, so whatever one Run changes is still there
  // for the next.
  ScenarioOutcome Run(const std::string& text) {
    std::string error;
    auto script = engine::ParseScript(text, "stage.scn", error);
    if (!script) return {ScenarioOutcome::Status::Malformed, error};
    engine::HeadlessHost host(e, {});
    engine::ScenarioContext context(host, out);
    return runner.Run(*script, context);
  }

  engine::Engine e{1};
  engine::ScenarioRunner runner;
  std::ostringstream out;
};

// The wait of 1 is twice the clip's length of 0.5, so Quad is still playing only because it loops.
// Hiding Camera comes last, after the line that needs it on.
TEST_F(MediaCommands, ExpectationsReadSourcesEffectsAndCameras) {
  ScenarioOutcome outcome =
      Run("expect audio Quad playing\n"
          "expect pitch Quad 1.5\n"
          "expect audio Horn stopped\n"
          "expect particles Dust stopped\n"
          "expect camera Camera on\n"
          "expect camera Quad on\n"
          "expect camera MediaRig.rearCamera off\n"
          "wait 1\n"
          "expect audio Quad playing  # a looping clip outlasts its length\n"
          "hide Camera\n"
          "expect camera Camera off\n");
  EXPECT_EQ(outcome.ExitCode(), 0) << outcome.message;
}

TEST_F(MediaCommands, FailuresSayWhatWasFound) {
  auto* horn = e.FindByPath("Horn")->GetComponent<engine::AudioSource>();
  horn->Play();
  // Pausing after Play gives a state that is neither playing nor stopped, which the failure
  // message has to name as such.
  horn->Pause();
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"expect audio Quad stopped", "stage.scn:1: expected audio of Quad stopped, found it playing"},
      {"expect audio Horn playing", "stage.scn:1: expected audio of Horn playing, found it paused"},
      {"expect pitch Quad 1", "stage.scn:1: expected pitch of Quad 1, found 1.5"},
      {"expect particles Dust playing", "stage.scn:1: expected particles of Dust playing, found them stopped"},
      {"expect camera MediaRig.rearCamera on",
       "stage.scn:1: expected camera MediaRig.rearCamera on, found it off (disabled)"},
      {"expect audio Dust playing", "stage.scn:1: expected an audio source at Dust, found none"},
      {"expect camera Garage on", "stage.scn:1: expected Garage to exist, found no object at Garage"},
  };
  // A lone expectation changes nothing on the stage, so the rows can share one engine in any
  // order.
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.line);
    EXPECT_EQ(outcome.ExitCode(), 1) << c.line;
    EXPECT_EQ(outcome.message, c.message);
  }

  // The camera component itself stays enabled here, so the reason given must be the object, unlike
  // the "(disabled)" case in the table.
  e.FindByPath("Camera")->SetActive(false);
  EXPECT_EQ(Run("expect camera Camera on").message,
            "stage.scn:1: expected camera Camera on, found it off (its object is inactive)");
}

TEST_F(MediaCommands, StateWordsAndNumbersAreCheckedBeforeTheRun) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"expect audio Quad paused", "stage.scn:1: expected playing or stopped, found \"paused\""},
      {"expect particles Dust on", "stage.scn:1: expected playing or stopped, found \"on\""},
      {"expect camera Camera playing", "stage.scn:1: expected on or off, found \"playing\""},
      {"expect pitch Quad high", "stage.scn:1: \"high\" is not a number"},
      {"expect audio Quad", "stage.scn:1: usage: expect audio REF playing|stopped"},
  };
  for (const auto& c : cases) {
    ScenarioOutcome outcome = Run(c.line);
    // Exit code 2 marks a line that is badly worded, while 1 above marks a well-formed expectation
    // that did not hold. "paused" falls here: it can be reported as found but not asked for.
    EXPECT_EQ(outcome.ExitCode(), 2) << c.line;
    EXPECT_EQ(outcome.message, c.message);
  }
}

}  // namespace
