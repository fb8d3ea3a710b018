// The order of one frame, recorded from the engine's trace points, the hooks and a behaviour.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::FramePhase;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;

// Pins down the order of work inside one frame, and how a pause and the end of a run change it.
// The phase trace, the four hooks and the recorders' notes all append to the one `trace` vector,
// so an entry's position shows when it ran. Phase names are bracketed and hook entries end in "
// hook", which lets a test filter both out and keep only what the objects did. SetUp starts a
// scene whose object asks for another scene in its first frame, then empties the trace, so each
// test sees just the frames it runs itself.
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
    case FramePhase::PostFrame: return "[PostFrame]";
  }
  return "[?]";
}

// The coroutine stops at the wait, so the note appears when the Routines step resumes it and not
// when it is started. It holds only a reference to the recorder, which must still be alive at that
// point.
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
    engine.AddPostFrameHook([this] { trace.push_back("post-frame hook"); });
    // The scene has to be known by name before the first frame, because "old" asks for it there.
    AddScene("Next", [this](Engine& e) { Record(e.CreateObject("Next"), "next"); });
    StartScene([this](Engine& e) {
      Record(e.CreateObject("Old"), "old",
             {.created =
                  [](Recorder& r) {
                    // A delay of zero still does not call at once: Ping shows up in the
                    // DelayedCalls step, after the object's Frame.
                    r.Invoke(&Recorder::Ping, 0.0);
                    r.StartRoutine(NoteNextFrame(r));
                  },
              .frame =
                  [](Recorder& r) {
                    // The load is only a request. "old" still gets its delayed call and its
                    // routine in this frame, and is destroyed later in the SceneLoad step.
                    r.GetEngine().GetScenes().Load("Next");
                    r.Note("asked for Next");
                  }});
    });
    // Drops what starting the scene recorded, so that a trace begins with the first [Platform].
    trace.clear();
  }
};

TEST_F(FrameOrder, OneFrameRunsEveryStepInItsPlace) {
  // With a frame exactly one fixed step long, the physics step runs once. "next" is created and
  // enabled in this frame but has no FirstFrame entry yet.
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
                                 "[Render]", "render hook",                       //
                                 "[PostFrame]", "post-frame hook"));
}

TEST_F(FrameOrder, WhileTheGameIsPausedOnlyThePlatformTheRenderAndThePostFrameRun) {
  bool paused = true;
  // The query reads the local flag by reference, so clearing the flag ends the pause without
  // removing the query.
  engine.AddCoverQuery([&] { return paused; });
  Frames(2, engine::Time::kFixedStep);
  EXPECT_THAT(trace, ElementsAre("[Platform]", "platform hook", "[Render]", "render hook",  //
                                 "[PostFrame]", "post-frame hook",                          //
                                 "[Platform]", "platform hook", "[Render]", "render hook",  //
                                 "[PostFrame]", "post-frame hook"));
  EXPECT_EQ(engine.GetTime().Now(), 0.0) << "scaled time stands still behind the pause";

  paused = false;
  trace.clear();
  Frames(1, engine::Time::kFixedStep);
  // The two paused frames used nothing up: FirstFrame, the delayed call and the routine all still
  // come, in their usual order, in the first unpaused frame.
  EXPECT_THAT(Without({"]", " hook"}),
              ElementsAre("old.FirstFrame", "old.PhysicsStep", "old.Frame", "old.asked for Next", "old.Ping",
                          "old.routine", "old.Disabled", "old.Destroyed", "next.Created", "next.Enabled"));
}

TEST_F(FrameOrder, TheGameIsPausedWhileAnyOfTwoCoversSaysSoAndARemovedCoverIsAskedNoMore) {
  bool ad = false, dialog = false;
  const int adCover = engine.AddCoverQuery([&] { return ad; });
  const int dialogCover = engine.AddCoverQuery([&] { return dialog; });
  const struct {
    bool ad, dialog, paused;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  double before = engine.GetTime().Now();
  for (const auto& c : cases) {
    ad = c.ad;
    dialog = c.dialog;
    EXPECT_EQ(engine.GamePaused(), c.paused) << c.ad << c.dialog;
    Frames(1, engine::Time::kFixedStep);
    // Exact comparison is meant: a paused frame must add nothing at all. For the row {true, false,
    // true} the time equals `before`, which matches `paused`.
    EXPECT_EQ(engine.GetTime().Now() == before, c.paused) << "scaled time runs only uncovered";
    before = engine.GetTime().Now();
  }
  // The ad closes and goes while the dialog is still up: the dialog alone holds the game.
  engine.RemoveCoverQuery(adCover);
  // The last row left both flags true, so from here on the answer depends only on which queries
  // are still registered.
  EXPECT_TRUE(engine.GamePaused());
  dialog = false;
  EXPECT_FALSE(engine.GamePaused()) << "the removed ad's query says yes and is not asked";
  engine.RemoveCoverQuery(dialogCover);
  engine.RemoveCoverQuery(dialogCover);
  // With the flag raised again, a query that had survived its removal would pause the game.
  dialog = true;
  EXPECT_FALSE(engine.GamePaused()) << "a second removal changes nothing";
}

TEST_F(FrameOrder, TheRunEndsInThePostFrameStepAfterItsHooks) {
  std::vector<bool> overInHook;
  engine.AddPostFrameHook([&] { overInHook.push_back(engine.RunOver()); });
  engine.SetFrameLimit(2);
  Frames(1);
  EXPECT_FALSE(engine.RunOver());
  Frames(1);
  EXPECT_TRUE(engine.RunOver()) << "the frame limit is reached at the end of frame 2";
  // The hook ran in frames 1 and 2 and read false both times, so even in the last frame the run is
  // ended only after the hooks.
  EXPECT_THAT(overInHook, ElementsAre(false, false));

  engine.SetFrameLimit(0);
  EXPECT_TRUE(engine.RunOver()) << "a limit of no frames ends the run before the next";
  engine.SetFrameLimit(std::nullopt);
  EXPECT_FALSE(engine.RunOver()) << "a host made anew sets its own limit";
  Record(engine.CreateObject("Quitter"), "quitter",
         {.frame = [](Recorder& r) { r.GetEngine().GetDevice().RequestQuit(); }});
  Frames(1);
  EXPECT_TRUE(engine.RunOver()) << "the frame in which the game quits is the last";
  // The third false comes from the quitting frame: the request was made in its Frame step, yet the
  // hooks still saw a run that goes on.
  EXPECT_THAT(overInHook, ElementsAre(false, false, false));
  EXPECT_TRUE(engine.GetLog().Contains("The game quit; the run ends."));
  engine.SetFrameLimit(std::nullopt);
  EXPECT_TRUE(engine.RunOver()) << "a quit stays a quit";
}

}  // namespace
