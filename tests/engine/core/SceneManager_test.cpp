// Scene loads: requested by name, carried out at frame end; survivors and the keep-one rule.
#include <gmock/gmock.h>

#include <numeric>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Requests scene loads by name and checks when the old objects go, when the new ones are made and
// what outlives the change. Each scene is a builder function registered under a name; Load only
// records the request, and the end of the next frame carries it out, which is why the tests run a
// frame after it. Recorders write their calls into the trace, which is compared either by order or
// by frame number. FrameRange builds the expected numbers with both ends included, so 1 and 3 give
// 1, 2, 3, and last must not be below first.
std::vector<std::uint64_t> FrameRange(std::uint64_t first, std::uint64_t last) {
  std::vector<std::uint64_t> out(last - first + 1);
  std::iota(out.begin(), out.end(), first);
  return out;
}

// Has no end of its own: the last tick marks the frame in which its object went.
engine::Routine EveryFrame(Recorder& r) {
  for (;;) {
    co_await engine::WaitFrame();
    r.Note("tick");
  }
}

class Scenes : public EngineTest {};

TEST_F(Scenes, ALoadHappensAtTheEndOfTheFrameAndTheCallerGoesOn) {
  AddScene("Two", [&](Engine& e) { Record(e.CreateObject("Two"), "two"); });
  // Lives outside the builder because the frame callback refers to it long after the builder has
  // returned.
  bool asked = false;
  StartScene(
      [&](Engine& e) {
        Record(e.CreateObject("One"), "one", {.frame = [&](Recorder& r) {
                 if (std::exchange(asked, true)) return;
                 r.GetEngine().GetScenes().Load("Two");
                 // Noted after the request, so it shows that the active name does not change until
                 // the load is carried out.
                 r.Note("still in " + r.GetEngine().GetScenes().ActiveScene());
               }});
        // Comes after "One" in the frame, so its Frame call shows that a request does not cut the
        // frame short.
        Record(e.CreateObject("Later"), "later");
        GameObject& asleep = e.CreateObject("Asleep");
        // Switched off before the Recorder is added, so that Recorder is never enabled and the
        // load gives it a Destroyed without a Disabled.
        asleep.SetActive(false);
        Record(asleep, "asleep");
      },
      "One");
  // Drops the calls made while the scene was starting, so the list begins with the frame itself.
  trace.clear();
  Frames(1);
  // The whole old scene is gone before the new one is built, and "two" has no Frame yet: its first
  // frame is the next one.
  EXPECT_THAT(Without({".PhysicsStep"}),
              ElementsAre("one.FirstFrame", "later.FirstFrame", "one.Frame", "one.still in One", "later.Frame",
                          "one.Disabled", "one.Destroyed", "later.Disabled", "later.Destroyed", "asleep.Destroyed",
                          "two.Created", "two.Enabled"));
  EXPECT_EQ(engine.GetScenes().ActiveScene(), "Two");
  EXPECT_FALSE(engine.GetScenes().PendingLoad());
  EXPECT_EQ(engine.FindByPath("One"), nullptr);
  EXPECT_NE(engine.FindByPath("Two"), nullptr);
}

TEST_F(Scenes, ALoadEndsTheOldScenesCallsAndRoutinesWhileSurvivorsKeepRunning) {
  MarkFrames();
  AddScene("Two", [](Engine&) {});
  Recorder* gone = nullptr;
  Recorder* kept = nullptr;
  StartScene(
      [&](Engine& e) {
        gone = &Record(e.CreateObject("Gone"), "gone");
        GameObject& keeper = e.CreateObject("Kept");
        // Only the root is marked, while the Recorder sits on its child, so this also shows that
        // children survive with their root.
        e.DontDestroyOnLoad(keeper);
        kept = &Record(e.CreateObject("Part", &keeper), "kept");
      },
      "One");
  // Both get the same calls and routine, so any difference later comes from the load alone.
  for (Recorder* r : {gone, kept}) {
    // With frames of 0.1 s this gives one Ping a frame, and the Pong below falls due in frame 10,
    // well after the load.
    r->InvokeRepeating(&Recorder::Ping, 0.1, 0.1);
    r->Invoke(&Recorder::Pong, 1.0);
    r->StartRoutine(EveryFrame(*r));
  }
  Frames(2, 0.1);
  // Asked for after frame 2 and carried out at the end of frame 3, so "gone" still pings and ticks
  // in frame 3. Its pointer must not be used once that frame has run.
  engine.GetScenes().Load("Two");
  Frames(12, 0.1);
  EXPECT_THAT(FramesWith("gone.Destroyed"), ElementsAre(3));
  EXPECT_THAT(FramesWith("gone.Ping"), ElementsAreArray(FrameRange(1, 3)));
  EXPECT_THAT(FramesWith("gone.tick"), ElementsAreArray(FrameRange(1, 3)));
  EXPECT_THAT(FramesWith("gone.Pong"), IsEmpty());
  EXPECT_THAT(FramesWith("kept.Ping"), ElementsAreArray(FrameRange(1, 14)));
  EXPECT_THAT(FramesWith("kept.tick"), ElementsAreArray(FrameRange(1, 14)));
  EXPECT_THAT(FramesWith("kept.Frame"), ElementsAreArray(FrameRange(1, 14)));
  EXPECT_THAT(FramesWith("kept.Pong"), ElementsAre(10));
  EXPECT_THAT(FramesWith("kept.Destroyed"), IsEmpty());
  EXPECT_NE(engine.FindByPath("Kept/Part"), nullptr);
}

TEST_F(Scenes, LoadingAnUnknownNameLogsItAndChangesNothing) {
  AddScene("Two", [&](Engine& e) { Record(e.CreateObject("Two"), "two"); });
  StartScene([&](Engine& e) { Record(e.CreateObject("One"), "one"); }, "One");
  // Counts only error lines from the mark onwards, so earlier messages do not disturb the result.
  auto errorsNaming = [&](engine::Log::Mark mark) {
    int n = 0;
    const auto& lines = engine.GetLog().Lines();
    for (std::size_t i = mark; i < lines.size(); ++i)
      if (lines[i].level == engine::LogLevel::Error && lines[i].text.find("Nowhere") != std::string::npos) ++n;
    return n;
  };

  engine::Log::Mark mark = engine.GetLog().TakeMark();
  engine.GetScenes().Load("Nowhere");
  EXPECT_EQ(errorsNaming(mark), 1);
  EXPECT_FALSE(engine.GetScenes().PendingLoad());
  Frames(2);
  EXPECT_EQ(engine.GetScenes().ActiveScene(), "One");
  EXPECT_THAT(FramesWith("one.Destroyed"), IsEmpty());

  // Nor does it undo a load already asked for.
  mark = engine.GetLog().TakeMark();
  engine.GetScenes().Load("Two");
  // The pending "Two" must stay in place; a failed request that cleared it would leave "One"
  // active after the next frame.
  engine.GetScenes().Load("Nowhere");
  EXPECT_EQ(errorsNaming(mark), 1);
  Frames(1);
  EXPECT_EQ(engine.GetScenes().ActiveScene(), "Two");
}

/// Must exist once in the game, though the scene that makes it may be loaded again and again.
class KeepOne : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestKeepOne";
  static void Describe(engine::TypeBuilder<KeepOne>&) {}
  int serial = 0;

 protected:
  void OnCreated() override {
    GetEngine().DontDestroyOnLoad(Owner());
    // The count includes this object. The first one sees 1 and stays; one made by a reload sees
    // the survivor as well, gets 2 and destroys itself, so the older one wins.
    if (GetEngine().CountLiveObjectsWith<KeepOne>() >= 2) GetEngine().Destroy(Owner());
  }
};

TEST_F(Scenes, AKeepOneBehaviourSurvivesReloadsOfItsSceneOnceAndTheFirstOneStays) {
  int builds = 0;
  StartScene(
      [&](Engine& e) {
        GameObject& o = e.CreateObject("Keeper");
        // Numbers the builds, so a serial of 1 identifies the object of the very first one.
        o.AddComponent<KeepOne>().serial = ++builds;
        Record(o, "keeper" + std::to_string(builds));
      },
      "Menu");
  // Two reloads after the start make three builds. Each request needs a frame of its own to be
  // carried out.
  for (int load = 0; load < 2; ++load) {
    engine.GetScenes().Load("Menu");
    Frames(1);
  }
  ASSERT_EQ(builds, 3);
  EXPECT_EQ(engine.CountLiveObjectsWith<KeepOne>(), 1);
  ASSERT_NE(engine.FindFirstObjectOfType<KeepOne>(), nullptr);
  EXPECT_EQ(engine.FindFirstObjectOfType<KeepOne>()->serial, 1);
  Frames(1);
  // The later keepers were already marked for destruction by KeepOne, so their Recorders get no
  // Created or Enabled, only Destroyed.
  EXPECT_THAT(Without({".Frame", ".PhysicsStep", ".FirstFrame"}),
              ElementsAre("keeper1.Created", "keeper1.Enabled", "keeper2.Destroyed", "keeper3.Destroyed"));
}

}  // namespace
