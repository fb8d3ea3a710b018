// Queries over the live objects: by tag, by type, by path, and counts.
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;
using test_support::EngineTest;
using test_support::Recorder;
using ::testing::ElementsAre;

// Checks what the engine's lookups return as objects are made, retagged, moved, disabled and
// destroyed. Results are turned into names, or compared by pointer, so that the order is tested
// along with the content. Changes to a running scene go through RunBetweenFrames, and several
// checks sit inside that callback to show that a change counts at once and not only after the next
// frame. The order that recurs is creation order, whatever was tagged or moved later.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* o : objects) names.push_back(o->Name());
  return names;
}

class Queries : public EngineTest {};

TEST_F(Queries, ObjectsWithATagAreTheActiveOnesInCreationOrder) {
  StartScene([](Engine& e) {
    GameObject& b = e.CreateObject("B");
    // A is tagged before B but created after it, so the result B, A can only come from creation
    // order.
    e.CreateObject("A").SetTag("Gate");
    b.SetTag("Gate");
    e.CreateObject("Plain");
    GameObject& off = e.CreateObject("Off");
    off.SetTag("Gate");
    off.SetActive(false);
    GameObject& shelf = e.CreateObject("Shelf");
    shelf.SetActive(false);
    // This object is not switched off itself; its inactive parent is enough to keep it out of the
    // result.
    e.CreateObject("OnShelf", &shelf).SetTag("Gate");
    e.CreateObject("Kid", &b).SetTag("Gate");
  });
  EXPECT_THAT(Names(engine.FindObjectsWithTag("Gate")), ElementsAre("B", "A", "Kid"));
  // Shelf has no tag either, but it is inactive, so Plain is the only one left.
  EXPECT_THAT(Names(engine.FindObjectsWithTag("Untagged")), ElementsAre("Plain"));

  // Retagged back, an object keeps its place by creation; destroyed, it leaves every query.
  engine.RunBetweenFrames([&] {
    GameObject& a = *engine.FindByPath("A");
    a.SetTag("Wall");
    EXPECT_THAT(Names(engine.FindObjectsWithTag("Gate")), ElementsAre("B", "Kid"));
    EXPECT_THAT(Names(engine.FindObjectsWithTag("Wall")), ElementsAre("A"));
    a.SetTag("Gate");
    EXPECT_THAT(Names(engine.FindObjectsWithTag("Wall")), ElementsAre());
    // Kid is a child of B and goes with it, which leaves A as the only Gate.
    engine.Destroy(*engine.FindByPath("B"));
  });
  Frames(1);
  EXPECT_THAT(Names(engine.FindObjectsWithTag("Gate")), ElementsAre("A"));
}

TEST_F(Queries, TheFirstObjectOfATypeIsTheFirstActiveOneInCreationOrder) {
  Recorder* second = nullptr;
  StartScene([&](Engine& e) {
    GameObject& off = e.CreateObject("Off");
    // Off is first by creation and holds a recorder, so a search that ignored the active state
    // would return it.
    off.SetActive(false);
    Record(off, "off");
    second = &Record(e.CreateObject("Second"), "second");
    Record(e.CreateObject("Third"), "third");
  });
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), second);
  engine.RunBetweenFrames([&] {
    engine.Destroy(second->Owner());
    // Asked within the same callback: the destroyed object is passed over before any frame has
    // run.
    EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>()->Label(), "third");
  });
}

TEST_F(Queries, TheFirstObjectOfATypeAndTheBehavioursOfANameFollowBehavioursMadeAndFreedAfterTheFirstQuery) {
  Recorder* first = nullptr;
  StartScene([&](Engine& e) { first = &Record(e.CreateObject("First"), "first"); });
  // This query comes before `later` exists, so an answer remembered from it would be stale in the
  // checks below.
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), first);
  EXPECT_EQ(engine.FindFirstObjectOfType<engine::Behaviour>(), first) << "a base type finds it too";
  EXPECT_THAT(engine.FindBehaviours("TestRecorder"), ElementsAre(first));
  Recorder* later = nullptr;
  engine.RunBetweenFrames([&] {
    later = &Record(engine.CreateObject("Later"), "later");
    // Disabling only hides the behaviour from the search by type. The search by name goes on
    // listing it, as the checks below show.
    first->SetEnabled(false);
  });
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), later) << "made after the type was first asked for";
  EXPECT_THAT(engine.FindBehaviours("TestRecorder"), ElementsAre(first, later)) << "disabled ones too";
  first->SetEnabled(true);
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), first);
  engine.RunBetweenFrames([&] { engine.Destroy(first->Owner()); });
  Frames(1);
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), later);
  EXPECT_THAT(engine.FindBehaviours("TestRecorder"), ElementsAre(later));
  engine.RunBetweenFrames([&] { engine.Destroy(later->Owner()); });
  // No frame is run after this destroy, so the mark alone must empty both searches.
  EXPECT_EQ(engine.FindFirstObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(engine.FindBehaviours("TestRecorder").empty());
}

TEST_F(Queries, APathLeadsFromARootThroughLiveChildren) {
  StartScene([](Engine& e) {
    GameObject& menu = e.CreateObject("MainMenu");
    GameObject& level = e.CreateObject("Level", &menu);
    e.CreateObject("Level7", &level);
    e.CreateObject("Twin");
    // The second of two roots named "Twin". The first has no children, so finding "Twin/Only"
    // means going on to the next root of that name when one leads nowhere.
    e.CreateObject("Only", &e.CreateObject("Twin"));
  });
  struct Case {
    const char* path;
    const char* found;  // null: nothing at that path
  };
  // A path must start at a root and name every level: "Level" alone fails because it is a child,
  // and "MainMenu/Level7" because it skips a level. An empty path finds nothing.
  const Case cases[] = {
      {"MainMenu", "MainMenu"}, {"MainMenu/Level/Level7", "Level7"}, {"MainMenu/Level7", nullptr},
      {"Level", nullptr},       {"MainMenu/Level/Nope", nullptr},    {"", nullptr},
      {"Twin/Only", "Only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* o = engine.FindByPath(c.path);
    if (c.found) {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->Name(), c.found);
    } else {
      EXPECT_EQ(o, nullptr);
    }
  }
}

TEST_F(Queries, RootsFollowParentsChangingAndObjectsGoingSceneFirstInCreationOrder) {
  GameObject *a = nullptr, *b = nullptr, *leaf = nullptr;
  StartScene([&](Engine& e) {
    // Kept is created first and still comes last in each list, since objects kept across loads
    // follow the scene's own roots.
    e.DontDestroyOnLoad(e.CreateObject("Kept"));
    a = &e.CreateObject("A");
    b = &e.CreateObject("B");
    leaf = &e.CreateObject("Leaf", b);
  });
  EXPECT_THAT(Names(engine.RootObjects()), ElementsAre("A", "B", "Kept"));
  engine.RunBetweenFrames([&] {
    // Moving B takes its subtree along: Leaf is no longer at "B/Leaf" but at "A/B/Leaf", and B
    // stops being a root.
    b->SetParent(a);
    EXPECT_THAT(Names(engine.RootObjects()), ElementsAre("A", "Kept"));
    EXPECT_EQ(engine.FindByPath("B/Leaf"), nullptr);
    EXPECT_EQ(engine.FindByPath("A/B/Leaf"), leaf);
    // Leaf becomes a root before B does, yet B is listed first, because the order is by creation
    // and not by when an object became a root.
    leaf->SetParent(nullptr);
    b->SetParent(nullptr);
    EXPECT_THAT(Names(engine.RootObjects()), ElementsAre("A", "B", "Leaf", "Kept"));
    EXPECT_EQ(engine.FindByPath("Leaf"), leaf);
    // B was detached just before, so destroying A does not take it along.
    engine.Destroy(*a);
    EXPECT_THAT(Names(engine.RootObjects()), ElementsAre("B", "Leaf", "Kept"));
    EXPECT_EQ(engine.FindByPath("A"), nullptr);
  });
  engine.RunBetweenFrames([&] { engine.CreateObject("Late"); });
  EXPECT_THAT(Names(engine.RootObjects()), ElementsAre("B", "Leaf", "Late", "Kept"));
  EXPECT_NE(engine.FindByPath("Kept"), nullptr);
}

TEST_F(Queries, AnObjectMarkedForDestructionIsSkippedByEveryQueryAtOnce) {
  GameObject* holder = nullptr;
  GameObject* doomed = nullptr;
  StartScene([&](Engine& e) {
    holder = &e.CreateObject("Holder");
    doomed = &e.CreateObject("Doomed", holder);
    doomed->SetTag("Doomed");
    Record(*doomed, "doomed");
    // Part is not destroyed directly. It shows that marking an object also hides what lies below
    // it.
    e.CreateObject("Part", doomed);
  });
  // Each query is a function so that the same table can be asked twice, once before the destroy
  // and once after it.
  struct Case {
    const char* name;
    std::function<bool()> seesIt;
  };
  const Case cases[] = {
      {"FindObjectsWithTag", [&] { return !engine.FindObjectsWithTag("Doomed").empty(); }},
      {"FindFirstObjectOfType", [&] { return engine.FindFirstObjectOfType<Recorder>() != nullptr; }},
      {"FindBehaviours", [&] { return !engine.FindBehaviours("TestRecorder").empty(); }},
      {"FindByPath of the object", [&] { return engine.FindByPath("Holder/Doomed") != nullptr; }},
      {"FindByPath of its child", [&] { return engine.FindByPath("Holder/Doomed/Part") != nullptr; }},
      {"Children of its parent", [&] { return !holder->Children().empty(); }},
      {"CountLiveObjectsWith", [&] { return engine.CountLiveObjectsWith<Recorder>() > 0; }},
      {"LiveObjectCount", [&] { return engine.LiveObjectCount() == 3; }},
      {"GetComponent", [&] { return doomed->GetComponent<Recorder>() != nullptr; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.seesIt()) << c.name << " before the destroy";
  engine.RunBetweenFrames([&] {
    engine.Destroy(*doomed);
    // Still inside the callback, so no frame has had a chance to clean up. The live count has gone
    // from 3 (Holder, Doomed, Part) to 1.
    for (const Case& c : cases) EXPECT_FALSE(c.seesIt()) << c.name << " right after the destroy";
  });
  EXPECT_EQ(engine.LiveObjectCount(), 1u);
}

}  // namespace
