// Scaled and unscaled time, the fixed physics step and the clamp on a long frame.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::Time;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::DoubleEq;
using ::testing::Each;
using ::testing::ElementsAre;

// Ticks engines with set frame lengths and checks the scaled clock, the unscaled clock and the
// number of physics steps. The frame length is multiplied by the scale and then cut to
// Time::kMaxFrame; physics steps are taken out of that scaled time, and what is left over carries
// into the next frame. Unscaled time keeps the full length. The table tests use a bare engine for
// each case, while the fixture tests read the time from Recorder callbacks in a scene.
TEST(Time, ScaledFrameTimeIsUnscaledTimesTheScaleClampedForALongFrame) {
  struct Case {
    const char* name;
    double scale, dt, scaled;
  };
  // The scale comes before the clamp: at scale 4 a frame of 0.1 s asks for 0.4 s, which is cut to
  // the limit although the frame itself is short.
  const Case cases[] = {
      {"real time", 1.0, 1.0 / 60, 1.0 / 60},
      {"half speed", 0.5, 0.1, 0.05},
      {"stopped", 0.0, 0.1, 0.0},
      {"a one second hitch", 1.0, 1.0, Time::kMaxFrame},
      {"fast forward past the clamp", 4.0, 0.1, Time::kMaxFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    e.GetTime().SetTimeScale(c.scale);
    for (int i = 0; i < 3; ++i) e.Tick(c.dt);
    EXPECT_DOUBLE_EQ(e.GetTime().DeltaTime(), c.scaled);
    EXPECT_DOUBLE_EQ(e.GetTime().UnscaledDeltaTime(), c.dt);
    EXPECT_NEAR(e.GetTime().Now(), 3 * c.scaled, 1e-12);
    EXPECT_NEAR(e.GetTime().UnscaledNow(), 3 * c.dt, 1e-12);
  }
}

TEST(Time, PhysicsStepsRunEveryFixedStepOfScaledTime) {
  struct Case {
    const char* name;
    double scale, dt;
    int frames, steps;
  };
  // A step is 0.02 s. One frame of 0.015 s gives none; two make 0.03 s, one step with 0.01 s
  // carried. At a thousandth, 1200 frames are 20 s of real time and 0.02 s of scaled time, just
  // one step.
  const Case cases[] = {
      {"one second at 60 frames", 1.0, 1.0 / 60, 60, 50},
      {"a frame shorter than a step", 1.0, 0.015, 1, 0},
      {"the carry from that frame", 1.0, 0.015, 2, 1},
      {"half speed", 0.5, 0.02, 4, 2},
      {"stopped time", 0.0, 1.0 / 60, 600, 0},
      {"a thousandth, just short of 20 s", 0.001, 1.0 / 60, 1199, 0},
      {"a thousandth, 20 s", 0.001, 1.0 / 60, 1200, 1},
      {"a thousandth, 40 s", 0.001, 1.0 / 60, 2400, 2},
      {"a one second hitch is clamped", 1.0, 1.0, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    int steps = 0;
    e.SetPhysicsHook([&] { ++steps; });
    e.GetTime().SetTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) e.Tick(c.dt);
    EXPECT_EQ(steps, c.steps);
  }
}

class TimeInSteps : public EngineTest {};

TEST_F(TimeInSteps, DeltaTimeReadsTheFixedStepInsideAPhysicsStepAndTheFrameTimeOutside) {
  std::vector<double> inPhysics, inFrame;
  StartScene([&](Engine& e) {
    Record(e.CreateObject("Probe"), "probe",
           {.frame = [&](Recorder& r) { inFrame.push_back(r.GetEngine().GetTime().DeltaTime()); },
            .physicsStep = [&](Recorder& r) { inPhysics.push_back(r.GetEngine().GetTime().DeltaTime()); }});
  });
  engine.GetTime().SetTimeScale(0.5);
  Frames(2, 0.1);  // 0.05 s of scaled time each: two steps in the first frame, three in the second
  // The first frame's 0.05 s gives two steps and leaves 0.01 s; the second then has 0.06 s, which
  // gives three.
  EXPECT_EQ(inPhysics.size(), 5u);
  EXPECT_THAT(inPhysics, Each(DoubleEq(Time::kFixedStep)));
  EXPECT_THAT(inFrame, ElementsAre(DoubleEq(0.05), DoubleEq(0.05)));
}

TEST_F(TimeInSteps, TheTimeScaleIsOneValueThatSurvivesSceneLoads) {
  AddScene("Other", [&](Engine& e) { Record(e.CreateObject("Probe"), "probe"); });
  StartScene([](Engine&) {});
  engine.GetTime().SetTimeScale(0.25);
  engine.GetScenes().Load("Other");
  // The first frame carries out the load at its end and the second runs in the new scene.
  Frames(2);
  EXPECT_EQ(engine.GetScenes().ActiveScene(), "Other");
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 0.25);
  EXPECT_DOUBLE_EQ(engine.GetTime().DeltaTime(), 0.25 * kFrame);
}

}  // namespace
