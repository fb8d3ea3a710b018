// Lifecycle steps of behaviours: creation, enabling, first frame, per-frame gating, destruction.
#include <gmock/gmock.h>

#include <algorithm>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;
using test_support::EngineTest;
using test_support::Recorder;
using test_support::Trace;
using ::testing::ElementsAre;

// Follows behaviours and components through their lives by having recorders and probes append
// labelled lines to one shared trace, which the tests compare with the expected order. Scenes are
// built through a builder whose objects get their creation steps after it returns, then frames are
// run or changes are made between frames. Several tests clear the trace once the build is done, so
// that only the later steps are compared. Destruction has two stages, a mark at once and the
// freeing later, and tests that keep pointers depend on that gap.
Trace LinesOf(const Trace& trace, std::string_view label) {
  Trace out;
  std::string prefix = std::string(label) + ".";
  std::copy_if(trace.begin(), trace.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.starts_with(prefix); });
  return out;
}

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, SceneObjectsAreCreatedAfterTheBuilderHasSetTheirFieldsInCreationOrder) {
  StartScene([&](Engine& e) {
    // Made before "a": its creation step comes first, and it may already use the field set below.
    Recorder& b = Record(e.CreateObject("B"), "b", {.created = [](Recorder& r) {
                           r.Note("sees " + (r.peer ? r.peer->Label() : "nothing") + " " + std::to_string(r.number));
                         }});
    Recorder& a = Record(e.CreateObject("A"), "a");
    // The peer is made after b, yet b's creation step can read its label, because both objects
    // exist before the first step runs.
    b.peer = &a;
    b.number = 7;
    // Comes first in the expected trace, which proves that no creation step ran while the builder
    // was still working.
    trace.push_back("built");
  });
  EXPECT_THAT(trace, ElementsAre("built", "b.Created", "b.sees a 7", "b.Enabled", "a.Created", "a.Enabled"));
}

TEST_F(Lifecycle, AnObjectMadeDuringPlayIsCreatedAtOnceAndStartsInTheNextFrame) {
  MarkFrames();
  StartScene([&](Engine& e) {
    Record(e.CreateObject("Spawner"), "spawner", {.firstFrame = [&](Recorder& r) {
             Record(r.GetEngine().CreateObject("Spawned"), "spawned");
             // Written after the new object's Created and Enabled lines, so both steps have run by
             // the time Record returns.
             r.Note("spawned");
           }});
  });
  Frames(3);
  // The filter ".Frame" leaves FirstFrame lines in place, since there the dot is followed by
  // "First".
  EXPECT_THAT(Without({".Frame", ".PhysicsStep"}),
              ElementsAre("spawner.Created", "spawner.Enabled", "spawner.FirstFrame", "spawned.Created",
                          "spawned.Enabled", "spawner.spawned", "spawned.FirstFrame"));
  // Frames count from 1. The spawner acts in frame 1, so the new object has its first frame step
  // in frame 2 and its frame steps in 2 and 3.
  EXPECT_THAT(FramesWith("spawned.FirstFrame"), ElementsAre(2));
  EXPECT_THAT(FramesWith("spawned.Frame"), ElementsAre(2, 3));
}

TEST_F(Lifecycle, EnabledAndDisabledStepsFollowTheBehaviourAndEveryParent) {
  GameObject* parent = nullptr;
  GameObject* shelf = nullptr;
  Recorder* r = nullptr;
  StartScene([&](Engine& e) {
    parent = &e.CreateObject("Parent");
    shelf = &e.CreateObject("Shelf");
    // Stays inactive for the whole test, as the place the child is later moved under.
    shelf->SetActive(false);
    r = &Record(e.CreateObject("Child", parent), "r");
  });
  // Writes the name of the action before doing it. A name followed directly by another name in the
  // expected trace is an action that caused no step.
  auto step = [&](const char* what, const std::function<void()>& fn) {
    trace.push_back(what);
    fn();
  };
  step("disable", [&] { r->SetEnabled(false); });
  step("enable", [&] { r->SetEnabled(true); });
  // Already enabled, so no second Enabled line follows.
  step("enable again", [&] { r->SetEnabled(true); });
  step("self off", [&] { r->Owner().SetActive(false); });
  step("self on", [&] { r->Owner().SetActive(true); });
  step("parent off", [&] { parent->SetActive(false); });
  // The behaviour had its disabled step when the parent went off, so changing its own flag now is
  // silent. The flag still counts: it must be on again for the parent to bring back r.Enabled.
  step("disable under an inactive parent", [&] { r->SetEnabled(false); });
  step("enable under an inactive parent", [&] { r->SetEnabled(true); });
  step("parent on", [&] { parent->SetActive(true); });
  // Moving counts like switching a parent: the new parent is inactive, so the behaviour is
  // disabled although its own flag and its object's flag stay on.
  step("move under an inactive object", [&] { r->Owner().SetParent(shelf); });
  step("move back", [&] { r->Owner().SetParent(parent); });
  EXPECT_THAT(trace,
              ElementsAre("r.Created", "r.Enabled", "disable", "r.Disabled", "enable", "r.Enabled", "enable again",
                          "self off", "r.Disabled", "self on", "r.Enabled", "parent off", "r.Disabled",
                          "disable under an inactive parent", "enable under an inactive parent", "parent on",
                          "r.Enabled", "move under an inactive object", "r.Disabled", "move back", "r.Enabled"));
}

TEST_F(Lifecycle, FirstFrameStepsOfOneFrameRunInCreationOrder) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  StartScene([&](Engine& e) {
    a = &Record(e.CreateObject("A"), "a");
    b = &Record(e.CreateObject("B"), "b");
    a->SetEnabled(false);
    b->SetEnabled(false);
  });
  // Passes with both behaviours off, so both first frame steps are still owed afterwards.
  Frames(1);
  // Enabled in reverse, b before a. The expected order stays a, b, so creation order decides and
  // not the order of enabling.
  b->SetEnabled(true);
  a->SetEnabled(true);
  trace.clear();
  Frames(1);
  EXPECT_THAT(Without({".Frame", ".PhysicsStep"}), ElementsAre("a.FirstFrame", "b.FirstFrame"));
}

// Three ways a behaviour stops running; each scene has Parent > Child, the recorder on Child.
struct Switch {
  // Becomes the last part of the test name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  // A plain function pointer, so the table entries must be lambdas without captures. Each gets all
  // three targets and uses only the one it switches.
  void (*set)(GameObject& parent, GameObject& child, Recorder& r, bool on);
};

const Switch kSwitches[] = {
    {"BehaviourDisabled", [](GameObject&, GameObject&, Recorder& r, bool on) { r.SetEnabled(on); }},
    {"ObjectSwitchedOff", [](GameObject&, GameObject& child, Recorder&, bool on) { child.SetActive(on); }},
    {"ParentSwitchedOff", [](GameObject& parent, GameObject&, Recorder&, bool on) { parent.SetActive(on); }},
};

class SwitchedOff : public EngineTest, public ::testing::WithParamInterface<Switch> {
 protected:
  void Build(bool on) {
    StartScene([&](Engine& e) {
      parent_ = &e.CreateObject("Parent");
      child_ = &e.CreateObject("Child", parent_);
      r_ = &Record(*child_, "r");
      // Runs inside the builder, so with false the behaviour is already off before its creation
      // step.
      Set(on);
    });
  }
  // Needs Build to have run first, because it dereferences all three pointers.
  void Set(bool on) { GetParam().set(*parent_, *child_, *r_, on); }

  GameObject* parent_ = nullptr;
  GameObject* child_ = nullptr;
  Recorder* r_ = nullptr;
};

TEST_P(SwitchedOff, ABehaviourBuiltOffGetsItsFirstFrameWhenFirstSwitchedOnAndOnlyOnce) {
  MarkFrames();
  Build(false);
  // Frames 1 to 3 pass while switched off and must not use up the first frame step, which then
  // comes in frame 4.
  Frames(3);
  Set(true);
  Frames(1);
  // Off and on again between frames 4 and 5 gives a Disabled and an Enabled line, but no second
  // FirstFrame.
  Set(false);
  Set(true);
  Frames(1);
  EXPECT_THAT(FramesWith("r.FirstFrame"), ElementsAre(4));
  EXPECT_THAT(FramesWith("r.Frame"), ElementsAre(4, 5));
  EXPECT_THAT(Without({".PhysicsStep"}),
              ElementsAre("r.Created", "r.Enabled", "r.FirstFrame", "r.Frame", "r.Disabled", "r.Enabled", "r.Frame"));
}

TEST_P(SwitchedOff, PerFrameAndPhysicsStepsRunOnlyWhileEnabledAndActive) {
  MarkFrames();
  Build(true);
  // One fixed step per frame gives one physics step per frame, so both lists below match: on in
  // frames 1 and 2, off in 3 to 5, on again in 6.
  Frames(2, engine::Time::kFixedStep);
  Set(false);
  Frames(3, engine::Time::kFixedStep);
  Set(true);
  Frames(1, engine::Time::kFixedStep);
  EXPECT_THAT(FramesWith("r.Frame"), ElementsAre(1, 2, 6));
  EXPECT_THAT(FramesWith("r.PhysicsStep"), ElementsAre(1, 2, 6));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, SwitchedOff, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, AnObjectDestroyedInItsOwnCreationStepStillGetsItsDestroyedStep) {
  // Shared by two objects, to cover one made by the scene builder and one made during play.
  auto selfDestruct = Recorder::Hooks{.created = [](Recorder& r) { r.GetEngine().Destroy(r.Owner()); }};
  StartScene([&](Engine& e) {
    Record(e.CreateObject("Built"), "built", selfDestruct);
    Record(e.CreateObject("Spawner"), "spawner", {.firstFrame = [&](Recorder& r) {
             Record(r.GetEngine().CreateObject("Spawned"), "spawned", selfDestruct);
           }});
  });
  Frames(2);
  // No Enabled or Disabled line appears: the object was marked before it could be enabled, so
  // there is nothing to disable either.
  EXPECT_THAT(LinesOf(trace, "built"), ElementsAre("built.Created", "built.Destroyed"));
  EXPECT_THAT(LinesOf(trace, "spawned"), ElementsAre("spawned.Created", "spawned.Destroyed"));
  EXPECT_EQ(engine.LiveObjectCount(), 1u);
}

TEST_F(Lifecycle, DestroyingAChildAndItsParentInOneStepRunsEachDestroyedStepOnce) {
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    trace.clear();
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    engine.RunBetweenFrames([&] {
      parent = &engine.CreateObject("Parent");
      child = &engine.CreateObject("Child", parent);
      Record(*parent, "p");
      Record(*child, "c");
    });
    trace.clear();
    engine.RunBetweenFrames([&] {
      // The two orders must give the same trace, with the parent's lines first. The second call is
      // given an object already marked, itself or through its parent, and adds no step.
      if (childFirst) engine.Destroy(*child);
      engine.Destroy(*parent);
      if (!childFirst) engine.Destroy(*child);
    });
    EXPECT_THAT(trace, ElementsAre("p.Disabled", "p.Destroyed", "c.Disabled", "c.Destroyed"));
    // Also means the next round starts with no objects left over.
    EXPECT_EQ(engine.LiveObjectCount(), 0u);
  }
}

TEST_F(Lifecycle, DestroyMarksAtOnceAndFreesAfterTheRunningStep) {
  engine::Ref<GameObject> victim;
  StartScene([&](Engine& e) {
    // The killer comes first, so the marked victim must not get its own first frame step.
    Record(e.CreateObject("Killer"), "killer", {.firstFrame = [&](Recorder& r) {
             r.GetEngine().Destroy(*victim);
             // Between the mark and the freeing, Get still returns the object while GetLive
             // already returns null.
             r.Note(victim.Get() && !victim.GetLive() ? "marked, not freed" : "wrong state");
           }});
    victim = &e.CreateObject("Victim");
    Record(*victim, "victim");
  });
  Frames(1);
  EXPECT_THAT(Without({".Frame", ".PhysicsStep", ".Created", ".Enabled"}),
              ElementsAre("killer.FirstFrame", "killer.marked, not freed", "victim.Disabled", "victim.Destroyed"));
  // Once the frame is over the object is freed, and the reference reads null instead of dangling.
  EXPECT_EQ(victim.Get(), nullptr);
}

/// An engine component (a body, a collider) that only hears about its object's place in the world.
class WorldProbe : public engine::Component {
 public:
  // Keeps a reference to the trace, which must outlive the component because detaching writes to
  // it too.
  WorldProbe(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

 protected:
  void OnAttached() override { trace_.push_back(label_ + ".attached"); }
  void OnHierarchyActiveChanged(bool active) override { trace_.push_back(label_ + (active ? ".joined" : ".left")); }
  void OnDetached() override { trace_.push_back(label_ + ".detached"); }

 private:
  Trace& trace_;
  std::string label_;
};

TEST_F(Lifecycle, EngineComponentsHearWhenTheirObjectLeavesOrJoinsTheActiveHierarchy) {
  GameObject* parent = nullptr;
  GameObject* asleep = nullptr;
  StartScene([&](Engine& e) {
    parent = &e.CreateObject("Parent");
    parent->AddComponent<WorldProbe>(trace, "parent");
    e.CreateObject("Awake", parent).AddComponent<WorldProbe>(trace, "awake");
    asleep = &e.CreateObject("Asleep", parent);
    asleep->AddComponent<WorldProbe>(trace, "asleep");
    // The probe hears this at once, while the builder is still running, so asleep.left comes
    // before any line of the parent's switch.
    asleep->SetActive(false);
  });
  // Asleep writes nothing for this switch or the next: it had already left the active hierarchy,
  // and its own flag keeps it out when the parent returns.
  parent->SetActive(false);
  parent->SetActive(true);
  asleep->SetActive(true);
  EXPECT_THAT(trace, ElementsAre("parent.attached", "awake.attached", "asleep.attached", "asleep.left", "parent.left",
                                 "awake.left", "parent.joined", "awake.joined", "asleep.joined"));
  trace.clear();
  engine.RunBetweenFrames([&] { engine.Destroy(*parent); });
  // The order of detaching is left open. No ".left" lines are expected, so destruction reports
  // only the detaching.
  EXPECT_THAT(trace, ::testing::UnorderedElementsAre("parent.detached", "awake.detached", "asleep.detached"));
}

TEST_F(Lifecycle, StepsThatAddComponentsOrChildrenWhileTheirObjectIsSwitchedOnRunOnce) {
  GameObject* host = nullptr;
  bool grown = false;
  bool sprouted = false;
  StartScene([&](Engine& e) {
    host = &e.CreateObject("Host");
    host->SetActive(false);
    Record(*host, "host", {.enabled = [&](Recorder& r) {
      // std::exchange returns the old value and stores true, so only the first enabling adds a
      // component. The new one gets its Enabled step immediately, and the switch still in progress
      // must not give it another.
      if (!std::exchange(grown, true)) Record(r.Owner(), "extra");
    }});
    Record(*host, "second");
    Record(e.CreateObject("Kid", host), "kid", {.enabled = [&](Recorder& r) {
             if (!std::exchange(sprouted, true)) Record(r.GetEngine().CreateObject("Sprout", host), "sprout");
           }});
    Record(e.CreateObject("Kid2", host), "kid2");
  });
  // Creation steps already ran while the host was off, so host, second, kid and kid2 have only
  // Enabled lines left to write.
  trace.clear();
  host->SetActive(true);
  EXPECT_THAT(trace, ElementsAre("host.Enabled", "extra.Created", "extra.Enabled", "second.Enabled", "kid.Enabled",
                                 "sprout.Created", "sprout.Enabled", "kid2.Enabled"));
}

}  // namespace
