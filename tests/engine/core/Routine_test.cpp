// Timed routines: waits for a frame, scaled seconds or a condition; stops and ends.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Routine;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Drives coroutines owned by a Recorder and checks, from notes in the trace, in which frame each
// one moves on. The coroutines write a note before or after their waits, so a note's frame number
// shows when a wait ended. Build makes a parent with a child whose Recorder, r_, owns the routines
// in most tests. A test builds the scene, starts a routine between frames, runs frames with Frames
// and reads the numbers back with FramesWith, where the first frame is 1.
Routine TwoFrames(Recorder& r) {
  r.Note("begin");
  co_await engine::WaitFrame();
  r.Note("frame 1");
  co_await engine::WaitFrame();
  r.Note("frame 2");
}

Routine Sleep(Recorder& r, double seconds) {
  co_await engine::WaitSeconds(seconds);
  r.Note("woke");
}

// The coroutine keeps the reference, not a copy of the bool, so a change by the caller shows up in
// the condition. The caller's variable must outlive the routine.
Routine AwaitFlag(Recorder& r, const bool& flag) {
  co_await engine::WaitUntil([&flag] { return flag; });
  r.Note("flag seen");
}

// The name is taken by value because the routine lives past the call: a reference to the temporary
// string made from a literal would dangle after the first wait.
Routine EveryFrame(Recorder& r, std::string name) {
  // Never returns by itself, so the frames in its notes show exactly when something outside ended
  // it.
  for (;;) {
    co_await engine::WaitFrame();
    r.Note(name);
  }
}

Routine DestroyOwnObject(Recorder& r) {
  co_await engine::WaitFrame();
  r.GetEngine().Destroy(r.Owner());
  // The Recorder is still used after Destroy, which relies on the object being freed later than
  // this step.
  r.Note("destroyed its object");
  co_await engine::WaitFrame();
  // Reached only if the routine outlived its object; the exact list in the test would then fail.
  r.Note("ran on");
}

class Routines : public EngineTest {
 protected:
  void Build() {
    MarkFrames();
    StartScene([&](Engine& e) {
      // The parent lets a test switch the child off from above, without touching the child's own
      // switch.
      parent_ = &e.CreateObject("Parent");
      r_ = &Record(e.CreateObject("Child", parent_), "r");
    });
  }
  GameObject* parent_ = nullptr;
  Recorder* r_ = nullptr;
};

TEST_F(Routines, ARoutineRunsAtOnceToItsFirstWaitAndThenOneStepAFrame) {
  Build();
  r_->StartRoutine(TwoFrames(*r_));
  // Checked before any frame has run: StartRoutine itself carried the body to its first wait.
  EXPECT_EQ(trace.back(), "r.begin");
  // Two frames would finish the routine; the two extra ones show that it notes nothing twice.
  Frames(4);
  EXPECT_THAT(FramesWith("r.frame 1"), ElementsAre(1));
  EXPECT_THAT(FramesWith("r.frame 2"), ElementsAre(2));
}

TEST_F(Routines, ARoutineStartedInAFramesStepWaitsForTheNextFrame) {
  MarkFrames();
  bool started = false;
  StartScene([&](Engine& e) {
    // The exchange returns the old value, so only the first frame starts a routine. Without it
    // each frame would start another and the lists below would grow.
    Record(e.CreateObject("Starter"), "s", {.frame = [&](Recorder& r) {
             if (!std::exchange(started, true)) r.StartRoutine(TwoFrames(r));
           }});
  });
  Frames(3);
  EXPECT_THAT(FramesWith("s.begin"), ElementsAre(1));
  EXPECT_THAT(FramesWith("s.frame 1"), ElementsAre(2));
  EXPECT_THAT(FramesWith("s.frame 2"), ElementsAre(3));
}

TEST_F(Routines, WaitingSecondsCountsScaledTime) {
  struct Case {
    const char* name;
    double scale, seconds;
    // Frames counted from the start of the case; empty means it does not wake in the frames run.
    std::vector<std::uint64_t> wokeIn;
  };
  // Frames of 0.1 s.
  const Case cases[] = {
      {"one second", 1.0, 1.0, {10}},
      {"one second at half speed", 0.5, 1.0, {20}},
      {"no time still waits for the next frame", 1.0, 0.0, {1}},
      {"stopped time never ends the wait", 0.0, 0.5, {}},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    engine.GetTime().SetTimeScale(c.scale);
    // The frame count runs on from case to case. The second case starts 40 frames after the first,
    // so its waking frame only compares with 20 once the start is taken off.
    const std::uint64_t start = engine.GetTime().FrameCount();
    r_->StartRoutine(Sleep(*r_, c.seconds));
    // At half speed each frame adds 0.05 s, so one second takes 20 frames; 40 leave ample room for
    // a late or a second note.
    Frames(40, 0.1);
    std::vector<std::uint64_t> woke;
    for (std::uint64_t f : FramesWith("r.woke")) woke.push_back(f - start);
    EXPECT_THAT(woke, ElementsAreArray(c.wokeIn));
    // Ends a sleeper that never woke, so it cannot wake during a case placed after it.
    r_->StopAllRoutines();
  }
}

TEST_F(Routines, WaitingUntilAConditionResumesInTheFirstLaterFrameItHolds) {
  Build();
  bool flag = false;
  r_->StartRoutine(AwaitFlag(*r_, flag));
  Frames(3);
  // Set between frames 3 and 4, so frame 4 is the first in which the condition holds.
  flag = true;
  Frames(3);
  EXPECT_THAT(FramesWith("r.flag seen"), ElementsAre(4));
}

TEST_F(Routines, StoppingOneRoutineOrAllOfABehaviourLeavesTheOthersRunning) {
  Build();
  Recorder& other = Record(engine.CreateObject("Other"), "other");
  engine::RoutineId x = r_->StartRoutine(EveryFrame(*r_, "x"));
  r_->StartRoutine(EveryFrame(*r_, "y"));
  other.StartRoutine(EveryFrame(other, "z"));
  Frames(1);
  r_->StopRoutine(x);
  Frames(1);
  // x was stopped after frame 1 and y ends here after frame 2, while z belongs to another Recorder
  // and also ticks in frame 3.
  r_->StopAllRoutines();
  Frames(1);
  EXPECT_THAT(FramesWith("r.x"), ElementsAre(1));
  EXPECT_THAT(FramesWith("r.y"), ElementsAre(1, 2));
  EXPECT_THAT(FramesWith("other.z"), ElementsAre(1, 2, 3));
}

struct Ending {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get all they need as
  // arguments.
  void (*act)(Engine& e, GameObject& parent, Recorder& r);
  bool runsOn;
};

// Switching back on straight away shows that switching off ended the routine, not paused it.
const Ending kEndings[] = {
    {"ObjectSwitchedOffEndsIt",
     [](Engine&, GameObject&, Recorder& r) {
       r.Owner().SetActive(false);
       r.Owner().SetActive(true);
     },
     false},
    {"ParentSwitchedOffEndsIt",
     [](Engine&, GameObject& parent, Recorder&) {
       // The child's own switch is not touched; its routine ends because of the parent's.
       parent.SetActive(false);
       parent.SetActive(true);
     },
     false},
    {"DestroyedEndsIt", [](Engine& e, GameObject&, Recorder& r) { e.RunBetweenFrames([&] { e.Destroy(r.Owner()); }); },
     false},
    {"DisabledBehaviourKeepsIt", [](Engine&, GameObject&, Recorder& r) { r.SetEnabled(false); }, true},
};

class RoutineEnded : public Routines, public ::testing::WithParamInterface<Ending> {};

TEST_P(RoutineEnded, ARoutineEndsWhenItsObjectIsSwitchedOffOrDestroyed) {
  Build();
  r_->StartRoutine(EveryFrame(*r_, "tick"));
  Frames(1);
  GetParam().act(engine, *parent_, *r_);
  Frames(2);
  // The tick of frame 1 comes before the act, so it is expected either way; frames 2 and 3 tell
  // the two outcomes apart.
  const std::vector<std::uint64_t> expected =
      GetParam().runsOn ? std::vector<std::uint64_t>{1, 2, 3} : std::vector<std::uint64_t>{1};
  EXPECT_EQ(FramesWith("r.tick"), expected);
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineEnded, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
  Build();
  r_->StartRoutine(DestroyOwnObject(*r_));
  Frames(3);
  EXPECT_THAT(Without({".Frame", ".PhysicsStep", ".FirstFrame"}),
              ElementsAre("r.Created", "r.Enabled", "r.destroyed its object", "r.Disabled", "r.Destroyed"));
}

TEST_F(Routines, ARoutineCannotStartOnAnObjectThatIsSwitchedOff) {
  Build();
  parent_->SetActive(false);
  // The missing "begin" below shows that a refused routine does not even run to its first wait.
  EXPECT_FALSE(r_->StartRoutine(TwoFrames(*r_)));
  // Shows that the refused start is not kept and carried out once the object is on again.
  parent_->SetActive(true);
  Frames(2);
  EXPECT_THAT(FramesWith("r.begin"), IsEmpty());
  EXPECT_THAT(FramesWith("r.frame 1"), IsEmpty());
}

}  // namespace
