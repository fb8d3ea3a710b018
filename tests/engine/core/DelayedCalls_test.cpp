// Delayed calls of a behaviour's operations: delays, repeats, cancels, scaled time and ends.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class DelayedCalls : public EngineTest {
 protected:
  /// A scene of one recorder "r" on Parent > Child, calls traced per frame.
  void Build() {
    // Frame marks go into the trace so that FramesWith can tell in which frame a call ran.
    MarkFrames();
    StartScene([&](Engine& e) {
      parent_ = &e.CreateObject("Parent");
      r_ = &Record(e.CreateObject("Child", parent_), "r");
    });
  }
  /// The trace of the calls alone.
  test_support::Trace Calls() const {
    // Filters out the recorder's lifecycle and per-frame lines, leaving the operations that were
    // invoked.
    return Without({".Created", ".Enabled", ".FirstFrame", ".Frame", ".PhysicsStep"});
  }

  GameObject* parent_ = nullptr;
  Recorder* r_ = nullptr;
};

// One scheduling pattern: what to schedule, the trace line it produces, the length and number of
// frames to run, and the numbers of the frames in which that line must appear.
struct Schedule {
  const char* name;
  void (*schedule)(Recorder& r);
  const char* line;
  double dt;
  int frames;
  std::vector<std::uint64_t> firedIn;
};

// Repeats are due at fixed moments, not one interval after the last run. With 0.3 s frames and
// calls due at 0.5, 1.0, 1.5 and 2.0, the frames ending at 0.6, 1.2, 1.5 and 2.1 fire, which are
// numbers 2, 4, 5 and 7. Measuring from each late run would drift away from that.
const Schedule kSchedules[] = {
    {"OnceAfterTheDelay", [](Recorder& r) { r.Invoke(&Recorder::Ping, 1.0); }, "r.Ping", 0.1, 30, {10}},
    {"WithAnInt", [](Recorder& r) { r.Invoke(&Recorder::Count, 4, 0.5); }, "r.Count(4)", 0.1, 10, {5}},
    {"NoDelayRunsInTheNextCallStep", [](Recorder& r) { r.Invoke(&Recorder::Ping, 0.0); }, "r.Ping", 0.1, 3, {1}},
    {"RepeatingAfterTheDelay",
     [](Recorder& r) { r.InvokeRepeating(&Recorder::Ping, 1.0, 0.5); },
     "r.Ping",
     0.1,
     26,
     {10, 15, 20, 25}},
    {"RepeatingKeepsItsBeatWhenFramesOvershootIt",
     [](Recorder& r) { r.InvokeRepeating(&Recorder::Ping, 0.5, 0.5); },
     "r.Ping",
     0.3,
     7,
     {2, 4, 5, 7}},
    {"RepeatingWithNoIntervalRunsOnceAFrame",
     [](Recorder& r) { r.InvokeRepeating(&Recorder::Ping, 0.2, 0.0); },
     "r.Ping",
     0.1,
     5,
     {2, 3, 4, 5}},
    {"Cancelled",
     [](Recorder& r) {
       // One cancel has to remove both the repeating and the single call of the same operation.
       r.InvokeRepeating(&Recorder::Ping, 0.2, 0.2);
       r.Invoke(&Recorder::Ping, 0.5);
       r.CancelInvoke(&Recorder::Ping);
     },
     "r.Ping",
     0.1,
     10,
     {}},
};

class Scheduled : public DelayedCalls, public ::testing::WithParamInterface<Schedule> {};

TEST_P(Scheduled, FiresInTheFramesItsDelayAndIntervalReach) {
  Build();
  GetParam().schedule(*r_);
  Frames(GetParam().frames, GetParam().dt);
  EXPECT_THAT(FramesWith(GetParam().line), ElementsAreArray(GetParam().firedIn));
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, Scheduled, ::testing::ValuesIn(kSchedules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCalls, CancellingOneOperationOnOneObjectLeavesTheOthersPending) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  StartScene([&](Engine& e) {
    a = &Record(e.CreateObject("A"), "a");
    b = &Record(e.CreateObject("B"), "b");
  });
  for (Recorder* r : {a, b}) {
    r->Invoke(&Recorder::Ping, 0.5);
    r->Invoke(&Recorder::Pong, 0.5);
  }
  // Gives a second pending Ping to a alone, so the cancel must clear two calls there while leaving
  // a's Pong and both of b's calls in place.
  a->InvokeRepeating(&Recorder::Ping, 0.1, 0.1);
  a->CancelInvoke(&Recorder::Ping);
  EXPECT_FALSE(a->IsInvoking(&Recorder::Ping));
  EXPECT_TRUE(a->IsInvoking(&Recorder::Pong));
  EXPECT_TRUE(b->IsInvoking(&Recorder::Ping));
  Frames(60);
  EXPECT_THAT(Calls(), ElementsAre("a.Pong", "b.Ping", "b.Pong"));
}

TEST_F(DelayedCalls, CallsDueInOneFrameRunInDueOrderAndTiesInSchedulingOrder) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  StartScene([&](Engine& e) {
    a = &Record(e.CreateObject("A"), "a");
    b = &Record(e.CreateObject("B"), "b");
  });
  a->Invoke(&Recorder::Ping, 0.3);
  b->Invoke(&Recorder::Ping, 0.1);  // scheduled before a's call of the same moment, though b came later
  a->Invoke(&Recorder::Pong, 0.1);
  b->Invoke(&Recorder::Pong, 0.2);
  // One long frame makes all four calls due together, so their order cannot come from the frames.
  // Due times 0.1, 0.1, 0.2 and 0.3 decide it, and the tie at 0.1 goes to b.Ping because it was
  // scheduled first.
  Frames(1, engine::Time::kMaxFrame);
  EXPECT_THAT(Calls(), ElementsAre("b.Ping", "a.Pong", "b.Pong", "a.Ping"));
}

TEST_F(DelayedCalls, DelaysRunInScaledTime) {
  struct Phase {
    double scale;
    int frames;
  };
  // Phases run one after another. In the first case 600 frames at scale 0 add nothing, then 3 s ×
  // 60 = 180 frames give 780. In the second, 180000 frames are 3000 real seconds, or 3 s at a
  // scale of 0.001.
  struct Case {
    const char* name;
    std::vector<Phase> phases;
    std::uint64_t firesIn;
  };
  // A 3 s delay, frames of 1/60 s.
  const Case cases[] = {
      {"set at time scale 0, fires 3 s after the scale rises", {{0.0, 600}, {1.0, 180}}, 780},
      {"at a thousandth it takes 3000 s", {{0.001, 180000}}, 180000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trace belongs to the fixture and outlives each case's engine, so lines from the previous
    // case have to go.
    trace.clear();
    Engine e;
    // This engine is not the fixture's, so the "#" frame marks that FramesWith looks for are
    // written by a hook of its own.
    e.SetTraceHook([&](engine::FramePhase phase) {
      if (phase == engine::FramePhase::Platform) trace.push_back("#" + std::to_string(e.GetTime().FrameCount()));
    });
    Recorder& r = e.CreateObject("Timer").AddComponent<Recorder>(trace, "r");
    // Set before the call is scheduled, so that the first case really schedules it while time
    // stands still.
    e.GetTime().SetTimeScale(c.phases.front().scale);
    r.Invoke(&Recorder::Ping, 3.0);
    for (const Phase& p : c.phases) {
      e.GetTime().SetTimeScale(p.scale);
      for (int i = 0; i < p.frames; ++i) e.Tick(kFrame);
    }
    EXPECT_THAT(FramesWith("r.Ping"), ElementsAre(c.firesIn));
  }
}

// Something that happens to the object or its parent while calls are pending, and whether they
// should still fire afterwards.
struct Ending {
  const char* name;
  void (*act)(Engine& e, GameObject& parent, Recorder& r);
  bool fires;
};

const Ending kEndings[] = {
    {"DestroyedEndsThem",
     [](Engine& e, GameObject&, Recorder& r) { e.RunBetweenFrames([&] { e.Destroy(r.Owner()); }); }, false},
    {"ParentDestroyedEndsThem",
     [](Engine& e, GameObject& parent, Recorder&) { e.RunBetweenFrames([&] { e.Destroy(parent); }); }, false},
    {"SwitchedOffKeepsThem", [](Engine&, GameObject&, Recorder& r) { r.Owner().SetActive(false); }, true},
    {"ParentSwitchedOffKeepsThem", [](Engine&, GameObject& parent, Recorder&) { parent.SetActive(false); }, true},
    {"DisabledKeepsThem", [](Engine&, GameObject&, Recorder& r) { r.SetEnabled(false); }, true},
};

class Ended : public DelayedCalls, public ::testing::WithParamInterface<Ending> {};

TEST_P(Ended, AnObjectsCallsEndWithItButNotWhenItIsSwitchedOff) {
  Build();
  r_->Invoke(&Recorder::Ping, 0.5);
  r_->InvokeRepeating(&Recorder::Pong, 0.5, 0.5);
  // Lets one frame pass so the calls are already waiting when the object is destroyed or switched
  // off.
  Frames(1);
  GetParam().act(engine, *parent_, *r_);
  Frames(90);
  // The run lasts just over 1.5 s at 1/60 s a frame, so surviving calls give one Ping at 0.5 and
  // three Pongs at 0.5, 1.0 and 1.5. Being switched off must neither drop nor delay them.
  EXPECT_EQ(FramesWith("r.Ping").size(), GetParam().fires ? 1u : 0u);
  EXPECT_EQ(FramesWith("r.Pong").size(), GetParam().fires ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(DelayedCalls, Ended, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
