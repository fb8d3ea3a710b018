// Button clicks against a real engine: bound operations, the shown rule, and targets that go away.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::Engine;
using engine::GameObject;

// Records the operations a click ran into a list the scene owns, readable after the probe is freed.
class ClickProbe : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "UiClickProbe";
  static void Describe(engine::TypeBuilder<ClickProbe>& b) {
    b.Operation("Poke", &ClickProbe::Poke)
        .Operation("PokeWith", &ClickProbe::PokeWith)
        .Operation("Rebind", &ClickProbe::Rebind);
  }

  // Each operation dereferences this without a check, so it must be set before the first click.
  // ClickScene wires its own probe; a test that adds another probe has to set it itself.
  std::vector<std::string>* calls = nullptr;
  Button* rebindOn = nullptr;

  void Poke() { calls->push_back("Poke"); }
  void PokeWith(int n) { calls->push_back("PokeWith(" + std::to_string(n) + ")"); }
  // Adds a binding to the button whose click is still running. Every run appends one more Poke, so
  // the binding list grows with each click.
  void Rebind() {
    calls->push_back("Rebind");
    rebindOn->Bind(*this, &ClickProbe::Poke);
  }
};

// Menu (Canvas) / Panel / Play (Button), and a Game object holding the probe the button calls.
struct ClickScene {
  ClickScene()
      : menu(engine.CreateObject("Menu")),
        panel(engine.CreateObject("Panel", &menu)),
        play(engine.CreateObject("Play", &panel)),
        game(engine.CreateObject("Game")),
        canvas(menu.AddComponent<Canvas>()),
        button(play.AddComponent<Button>()),
        probe(game.AddComponent<ClickProbe>()) {
    // Done in the body because every member, including the list declared last, is constructed by
    // then.
    probe.calls = &calls;
    probe.rebindOn = &button;
  }

  // Must stay the first member: members are built in declaration order, and the initialisers of
  // all the references below call into the engine or its objects. The references don't keep
  // anything alive, so those to a destroyed object must not be used once a Tick has freed it.
  Engine engine;
  GameObject& menu;
  GameObject& panel;
  GameObject& play;
  GameObject& game;
  Canvas& canvas;
  Button& button;
  ClickProbe& probe;
  std::vector<std::string> calls;
};

TEST(Button, ClickAtItsPathRunsEveryBindingInOrder) {
  ClickScene s;
  s.button.Bind(s.probe, &ClickProbe::Poke);
  // The argument 7 is given at bind time and handed over at each click, which is why the list
  // reads PokeWith(7).
  s.button.Bind(s.probe, &ClickProbe::PokeWith, 7);

  GameObject* found = s.engine.FindByPath("Menu/Panel/Play");
  ASSERT_EQ(found, &s.play);
  EXPECT_TRUE(found->GetComponent<Button>()->Click());
  EXPECT_EQ(s.calls, (std::vector<std::string>{"Poke", "PokeWith(7)"}));
}

TEST(Button, HiddenOrGreyedOutButtonIgnoresClicks) {
  struct Case {
    const char* name;
    std::function<void(ClickScene&)> hide;
  };
  // Each entry changes one thing in an otherwise clickable scene. The rows cover the button, its
  // object, an ancestor, and canvases at the root, in between and on the button's own object.
  const Case cases[] = {
      {"not interactable", [](ClickScene& s) { s.button.interactable = false; }},
      {"its object switched off", [](ClickScene& s) { s.play.SetActive(false); }},
      {"its parent switched off", [](ClickScene& s) { s.panel.SetActive(false); }},
      {"the root canvas disabled", [](ClickScene& s) { s.canvas.SetEnabled(false); }},
      {"a disabled canvas on a panel between", [](ClickScene& s) { s.panel.AddComponent<Canvas>().SetEnabled(false); }},
      {"a disabled canvas on its own object", [](ClickScene& s) { s.play.AddComponent<Canvas>().SetEnabled(false); }},
      {"its object destroyed, not yet freed", [](ClickScene& s) { s.engine.Destroy(s.play); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each row, so one row's change can't hide the button in the next.
    ClickScene s;
    s.button.Bind(s.probe, &ClickProbe::Poke);
    // Clickable first, so the change alone explains the refusal.
    ASSERT_TRUE(s.button.Click());
    // Drops the Poke of the first click, so an empty list below means the second click ran
    // nothing.
    s.calls.clear();

    c.hide(s);
    EXPECT_FALSE(s.button.Click());
    EXPECT_TRUE(s.calls.empty());
  }
}

TEST(Button, ShownAgainTakesClicksAgain) {
  ClickScene s;
  s.button.Bind(s.probe, &ClickProbe::Poke);
  // Two separate reasons to be hidden at once; both are undone before the next click.
  s.panel.SetActive(false);
  s.canvas.SetEnabled(false);
  EXPECT_FALSE(s.button.Click());

  s.panel.SetActive(true);
  s.canvas.SetEnabled(true);
  EXPECT_TRUE(s.button.Click());
  // A single Poke: the refused click was dropped, not kept for later.
  EXPECT_EQ(s.calls, std::vector<std::string>{"Poke"});
}

TEST(Button, TargetThatIsGoneIsSkippedSafely) {
  struct Case {
    const char* name;
    bool freeByFrame;
  };
  // Both stages of a target's end must look the same to the button: first the object is only
  // marked by Destroy, then a Tick has really freed it.
  for (const Case c : {Case{"destroyed, not yet freed", false}, Case{"freed by the frame", true}}) {
    SCOPED_TRACE(c.name);
    ClickScene s;
    s.button.Bind(s.probe, &ClickProbe::Poke);
    s.engine.Destroy(s.game);
    if (c.freeByFrame) {
      s.engine.Tick(1.0 / 60.0);
      ASSERT_EQ(s.engine.FindByPath("Game"), nullptr);
    }
    // False because the only binding had no live target, so nothing ran.
    EXPECT_FALSE(s.button.Click());
    EXPECT_TRUE(s.calls.empty());
    // The dead binding stays in the list, with a null target, rather than being removed.
    EXPECT_EQ(s.button.Bindings().front().Target(), nullptr);
  }
}

TEST(Button, LiveBindingsStillRunBesideAGoneOne) {
  ClickScene s;
  GameObject& other = s.engine.CreateObject("Other");
  auto& survivor = other.AddComponent<ClickProbe>();
  // The scene's constructor wires only its own probe. rebindOn stays null here, so Rebind must not
  // be bound to this one.
  survivor.calls = &s.calls;
  s.button.Bind(s.probe, &ClickProbe::Poke);
  s.button.Bind(survivor, &ClickProbe::PokeWith, 2);
  s.engine.Destroy(s.game);
  s.engine.Tick(1.0 / 60.0);

  // The dead binding comes first, so the click has to go on past it; one operation that ran is
  // enough for true.
  EXPECT_TRUE(s.button.Click());
  EXPECT_EQ(s.calls, std::vector<std::string>{"PokeWith(2)"});
}

TEST(Button, BindingAddedDuringAClickWaitsForTheNextClick) {
  ClickScene s;
  s.button.Bind(s.probe, &ClickProbe::Rebind);

  EXPECT_TRUE(s.button.Click());
  EXPECT_EQ(s.calls, std::vector<std::string>{"Rebind"});
  EXPECT_TRUE(s.button.Click());
  // The second click runs Rebind and the Poke added by the first, while the Poke it adds itself
  // waits again. A third click would add Rebind, Poke, Poke.
  EXPECT_EQ(s.calls, (std::vector<std::string>{"Rebind", "Rebind", "Poke"}));
}

}  // namespace
