// The order of one frame, recorded from the engine's trace points, the hooks and a behaviour.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::FramePhase;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Platform: return "[Platform]";
    case FramePhase::FirstFrame: return "[FirstFrame]";
    case FramePhase::PhysicsStep: return "[PhysicsStep]";
    case FramePhase::PhysicsWorld: return "[PhysicsWorld]";
    case FramePhase::Frame: return "[Frame]";
    case FramePhase::DelayedCalls: return "[DelayedCalls]";
    case FramePhase::Routines: return "[Routines]";
    case FramePhase::SceneLoad: return "[SceneLoad]";
    case FramePhase::Render: return "[Render]";
  }
  return "[?]";
}

engine::Routine NoteNextFrame(Recorder& r) {
  co_await engine::WaitFrame();
  r.Note("routine");
}

class FrameOrder : public EngineTest {
 protected:
  void SetUp() override {
    engine.SetTraceHook([this](FramePhase phase) { trace.push_back(PhaseName(phase)); });
    engine.AddPlatformHook([this] { trace.push_back("platform hook"); });
    engine.SetPhysicsHook([this] { trace.push_back("physics hook"); });
    engine.SetRenderHook([this] { trace.push_back("render hook"); });
    AddScene("Next", [this](Engine& e) { Record(e.CreateObject("Next"), "next"); });
    StartScene([this](Engine& e) {
      Record(e.CreateObject("Old"), "old",
             {.created =
                  [](Recorder& r) {
                    r.Invoke(&Recorder::Ping, 0.0);
                    r.StartRoutine(NoteNextFrame(r));
                  },
              .frame =
                  [](Recorder& r) {
                    r.GetEngine().GetScenes().Load("Next");
                    r.Note("asked for Next");
                  }});
    });
    trace.clear();
  }
};

TEST_F(FrameOrder, OneFrameRunsEveryStepInItsPlace) {
  Frames(1, engine::Time::kFixedStep);
  EXPECT_THAT(trace, ElementsAre("[Platform]", "platform hook",                   //
                                 "[FirstFrame]", "old.FirstFrame",                //
                                 "[PhysicsStep]", "old.PhysicsStep",              //
                                 "[PhysicsWorld]", "physics hook",                //
                                 "[Frame]", "old.Frame", "old.asked for Next",    //
                                 "[DelayedCalls]", "old.Ping",                    //
                                 "[Routines]", "old.routine",                     //
                                 "[SceneLoad]", "old.Disabled", "old.Destroyed",  //
                                 "next.Created", "next.Enabled",                  //
                                 "[Render]", "render hook"));
}

TEST_F(FrameOrder, WhileTheGameIsPausedOnlyThePlatformAndTheRenderRun) {
  bool paused = true;
  engine.SetPausedQuery([&] { return paused; });
  Frames(2, engine::Time::kFixedStep);
  EXPECT_THAT(trace, ElementsAre("[Platform]", "platform hook", "[Render]", "render hook",  //
                                 "[Platform]", "platform hook", "[Render]", "render hook"));
  EXPECT_EQ(engine.GetTime().Now(), 0.0) << "scaled time stands still behind the pause";

  paused = false;
  trace.clear();
  Frames(1, engine::Time::kFixedStep);
  EXPECT_THAT(Without({"]", " hook"}),
              ElementsAre("old.FirstFrame", "old.PhysicsStep", "old.Frame", "old.asked for Next", "old.Ping",
                          "old.routine", "old.Disabled", "old.Destroyed", "next.Created", "next.Enabled"));
}

}  // namespace
