// Wiring by name: fields found under the given roots, components of the field's type, arrays
// from children, and one error line for each needed field left empty.
#include "engine/core/SceneWiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Tests WireByName, which fills a behaviour's reference fields by looking under a given root for
// objects that carry the fields' names. Panel has one field of each kind that matters: an object,
// a component, an optional component, an array of either, and a plain number. WiredScene builds a
// matching scene, leaves out or misplaces one thing when a flaw is set, and wires as the last step
// of the build. The tests then compare the fields with the objects that the builder noted down,
// and read failures from the engine's log.
class Glow : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestGlow";
  static void Describe(engine::TypeBuilder<Glow>&) {}
};

class Panel : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "TestPanel";
  // The names given here are what the wiring searches for and what its error lines quote, so the
  // objects built below must match them exactly.
  static void Describe(engine::TypeBuilder<Panel>& b) {
    b.Field("header", &Panel::header)
        .Field("caption", &Panel::caption)
        .Field("glow", &Panel::glow, engine::FieldUse::Optional)
        .Field("rows", &Panel::rows)
        .Field("labels", &Panel::labels)
        .Field("count", &Panel::count);
  }
  Ref<GameObject> header;
  Ref<engine::Text> caption;
  Ref<Glow> glow;
  std::vector<Ref<GameObject>> rows;
  std::vector<Ref<engine::Text>> labels;
  // No object is named "count", and a scene without flaws still wires without an error: a plain
  // value is not something to be found by name.
  int count = 0;
};

/// What the scene leaves out or gets wrong, one flaw at a time.
struct Flaws {
  bool noHeader = false;
  bool headerUnderAnotherRoot = false;
  bool captionWithoutText = false;
  bool labelWithoutText = false;
  bool noGlow = false;
};

/// A scene "Wiring" with one Panel to wire; public, so a table of cases makes one per case.
struct WiredScene {
  // The builder runs within StartScene, so the pointers it notes down can be read as soon as this
  // returns.
  void Start(engine::SceneBuilder build) {
    engine.GetScenes().Register("Wiring", std::move(build));
    EXPECT_TRUE(engine.StartScene("Wiring"));
  }
  /// "Panel" holds the behaviour; everything its fields name lies under it, the header deepest.
  void Build(const Flaws& f = {}) {
    Start([&](engine::Engine& e) {
      auto& root = e.CreateObject("Panel");
      panel = &root.AddComponent<Panel>();
      auto& body = e.CreateObject("Body", &root);
      // Normally the header lies two levels below the root, so finding it takes a search through
      // all descendants. With the flaw it sits under a second root, "Other", which the wiring is
      // not given.
      if (!f.noHeader) header = &e.CreateObject("header", f.headerUnderAnotherRoot ? &e.CreateObject("Other") : &body);
      auto& caption = e.CreateObject("caption", &root);
      if (!f.captionWithoutText) text = &caption.AddComponent<engine::Text>();
      if (!f.noGlow) glow = &e.CreateObject("glow", &body).AddComponent<Glow>();
      auto& rows = e.CreateObject("rows", &root);
      for (const char* name : {"Top", "Bottom"}) rowObjects.push_back(&e.CreateObject(name, &rows));
      auto& labels = e.CreateObject("labels", &root);
      for (int i = 0; i < 2; ++i) {
        auto& label = e.CreateObject("Label" + std::to_string(i), &labels);
        // Only the second label can lose its text. The array is then partly fillable, which must
        // still count as a failure.
        if (i == 0 || !f.labelWithoutText) labelTexts.push_back(&label.AddComponent<engine::Text>());
      }
      // Wiring comes last because it can only find objects that already exist.
      complete = engine::WireByName(*panel, root);
    });
  }
  // Collects all errors in the log, not only those of the wiring, so an unexpected one fails a
  // test too.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : engine.GetLog().Lines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  // These stay null when a flaw leaves the object or component out.
  Panel* panel = nullptr;
  GameObject* header = nullptr;
  engine::Text* text = nullptr;
  Glow* glow = nullptr;
  std::vector<GameObject*> rowObjects;
  std::vector<engine::Text*> labelTexts;
  bool complete = false;
  // Declared last and so destroyed first, while the members that the registered builder refers to
  // still exist.
  engine::Engine engine;
};

TEST(Wiring, EachFieldTakesTheObjectNamedAfterItOrThatObjectsComponentOfItsType) {
  WiredScene t;
  t.Build();
  EXPECT_TRUE(t.complete);
  EXPECT_TRUE(t.Errors().empty());
  EXPECT_EQ(t.panel->header.Get(), t.header);
  EXPECT_EQ(t.panel->caption.Get(), t.text);
  EXPECT_EQ(t.panel->glow.Get(), t.glow);
  // The sizes are asserted before indexing, so a short array ends the test instead of being read
  // past its end.
  ASSERT_EQ(t.panel->rows.size(), 2u);
  EXPECT_EQ(t.panel->rows[0].Get(), t.rowObjects[0]);
  EXPECT_EQ(t.panel->rows[1].Get(), t.rowObjects[1]);
  ASSERT_EQ(t.panel->labels.size(), 2u);
  EXPECT_EQ(t.panel->labels[1].Get(), t.labelTexts[1]);
}

TEST(Wiring, AFieldSetBeforeKeepsItsValueAndTheFirstNamedObjectHoldingTheTypeWins) {
  WiredScene t;
  GameObject* chosen = nullptr;
  t.Start([&](engine::Engine& e) {
    auto& root = e.CreateObject("Panel");
    t.panel = &root.AddComponent<Panel>();
    chosen = &e.CreateObject("Chosen", &root);
    // Set before the wiring runs. An object named "header" follows, and it must not replace this
    // choice.
    t.panel->header = chosen;
    e.CreateObject("header", &root);
    e.CreateObject("caption", &root);  // a label without text comes first
    // The search does not stop at the first "caption", which holds no text, but goes on to this
    // deeper one. There is no "glow" in this scene, and that causes no error because the field is
    // optional.
    t.text = &e.CreateObject("caption", &e.CreateObject("Lower", &root)).AddComponent<engine::Text>();
    e.CreateObject("rows", &root);
    e.CreateObject("labels", &root);
    t.complete = engine::WireByName(*t.panel, root);
  });
  EXPECT_TRUE(t.complete);
  EXPECT_EQ(t.panel->header.Get(), chosen);
  EXPECT_EQ(t.panel->caption.Get(), t.text);
  EXPECT_TRUE(t.panel->rows.empty()) << "an array named after its field may hold no children";
  EXPECT_TRUE(t.Errors().empty());
}

TEST(Wiring, ANeededFieldLeftEmptyIsOneErrorLineNamingSceneObjectAndField) {
  const struct {
    const char* what;
    Flaws flaws;
    // The wording tells two failures apart: no object of that name, or an object that was found,
    // with its path, but lacks the component.
    const char* line;  // none: wiring completes quietly
  } cases[] = {
      {"no header",
       {.noHeader = true},
       R"(Scene "Wiring", object "Panel": TestPanel.header found no object named "header".)"},
      {"a header outside the root",
       {.headerUnderAnotherRoot = true},
       R"(Scene "Wiring", object "Panel": TestPanel.header found no object named "header".)"},
      {"a caption without text",
       {.captionWithoutText = true},
       R"(Scene "Wiring", object "Panel": TestPanel.caption found "Panel/caption", which holds no engine::Text.)"},
      {"a label without text",
       {.labelWithoutText = true},
       R"(Scene "Wiring", object "Panel": TestPanel.labels found "Panel/labels", a child of which holds no engine::Text.)"},
      {"no glow, which is optional", {.noGlow = true}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WiredScene t;
    t.Build(c.flaws);
    EXPECT_EQ(t.complete, c.line == nullptr);
    // Comparing the whole list means exactly one line for a flawed field and none for the missing
    // optional glow.
    EXPECT_EQ(t.Errors(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

}  // namespace
