// Scenario commands for the UI: click, slider and the UI expectations.

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/script/CommandSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

using namespace script;

// Registers the script commands that drive the UI and check it. Each is a keyword list, a usage
// text, a range for the word count, an optional validator and a handler whose result is empty on
// success or says what was expected and found. drag and tap set pointer states on Input over
// several frames, while click and slider act on the component directly, between frames. Handlers
// dereference parsed numbers unchecked because the validator has already accepted those words.
CommandResult Close(const std::string& ref, const char* what, double actual, const std::string& expected) {
  // A difference of exactly kTolerance still passes. The message shows the expected value as the
  // script spelled it.
  if (std::fabs(actual - *ParseNumber(expected)) <= kTolerance) return std::nullopt;
  return fmt::format("expected {} of {} {}, found {}", what, ref, expected, actual);
}

/// What became of a tap at PIXEL aimed at AIM (null: at a point): none when it reaches what it
/// aims at, else why not. Asked when the tap is made, the state its press will land in.
std::optional<std::string> TapFate(ScenarioContext& c, glm::vec2 pixel, const std::string& ref, GameObject* aim) {
  Engine& engine = c.GetEngine();
  const std::string tap = fmt::format("the tap on line {} at {}", c.Line(), ref);
  if (engine.GamePaused())
    return tap + " reached no part of the game: it was covered (a full-screen ad takes the input)";
  if (!aim) return std::nullopt;
  if (!aim->ActiveInHierarchy()) return tap + " found it not shown";
  GameObject* hit = HitTest(engine, PointerScreenSize(engine), pixel).target;
  // A hit inside the element, or on the button a label of it lies in, reaches it.
  const auto under = [](const GameObject* o, const GameObject* above) {
    for (; o; o = o->Parent())
      if (o == above) return true;
    return false;
  };
  if (!hit || under(hit, aim) || under(aim, hit)) return std::nullopt;
  return fmt::format("{} was taken by {}, which lies over it", tap, hit->Path());
}

// The primary mouse button goes down at PIXEL for the next frame and up after it: the
// dispatcher sees the press in that frame's platform step and the release (the click) in the
// following one, as it would a quick tap of a player's. A tap that a cover swallows says so in
// the log, and in the line of a failure after it.
CommandResult Tap(ScenarioContext& c, glm::vec2 pixel, const std::string& ref, GameObject* aim) {
  Input& input = c.GetEngine().GetInput();
  if (input.MouseButtonReported(0))
    return std::string("expected the pointer up for a tap, found it still down from a tap before (let a frame pass)");
  std::optional<std::string> fate = TapFate(c, pixel, ref, aim);
  if (fate) c.GetEngine().GetLog().Info("Script: " + *fate + ".");
  c.SetTapNote(std::move(fate));
  input.SetMousePosition(pixel);
  input.SetMouseButton(0, true);
  c.AfterNextFrame([&input] { input.SetMouseButton(0, false); });
  return std::nullopt;
}

// Down at FROM for the next frame, moved to TO for the one after, up after that: a player's
// swipe, which the dispatcher takes as a drag (no click) once it travels beyond its slack.
CommandResult Drag(ScenarioContext& c, glm::vec2 from, glm::vec2 to) {
  Input& input = c.GetEngine().GetInput();
  if (input.MouseButtonReported(0))
    return std::string("expected the pointer up for a drag, found it still down from a tap before (let a frame pass)");
  input.SetMousePosition(from);
  input.SetMouseButton(0, true);
  // The release is queued only when the move runs, which puts it one frame later; queued side by
  // side, both would fall after the same frame. The context is captured by reference and so must
  // outlive the first wait, while TO is copied because the parameter is gone by then.
  c.AfterNextFrame([&c, &input, to] {
    input.SetMousePosition(to);
    c.AfterNextFrame([&input] { input.SetMouseButton(0, false); });
  });
  return std::nullopt;
}

/// WORD as a float; valid once its validator has found it a number.
float Number(const std::string& word) { return static_cast<float>(*ParseNumber(word)); }

/// The pointer as a player's finger: taps and swipes at reference-canvas points or at an element.
void AddPointerCommands(CommandTable& t) {
  t.Add({{"drag"},
         "X Y DX DY",
         4,
         4,
         [](const Args& a) -> std::optional<std::string> {
           for (std::size_t i = 0; i < 4; ++i)
             if (auto e = NeedNumber(a, i)) return e;
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           const glm::vec2 screen = PointerScreenSize(c.GetEngine());
           const glm::vec2 from(Number(a[0]), Number(a[1])), by(Number(a[2]), Number(a[3]));
           return Drag(c, ReferenceToScreen(from, screen), ReferenceToScreen(from + by, screen));
         }});
  t.Add({{"tap"},
         "X Y | REF",
         1,
         2,
         [](const Args& a) -> std::optional<std::string> {
           if (a.size() == 1) return std::nullopt;
           if (auto e = NeedNumber(a, 0)) return e;
           return NeedNumber(a, 1);
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           const glm::vec2 screen = PointerScreenSize(c.GetEngine());
           if (a.size() == 2) {
             const glm::vec2 point(Number(a[0]), Number(a[1]));
             return Tap(c, ReferenceToScreen(point, screen), fmt::format("({}, {})", a[0], a[1]), nullptr);
           }
           auto r = c.Resolve(a[0]);
           if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", a[0], *e);
           GameObject& aim = *std::get<ScriptTarget>(r).object;
           const PixelRect rect = ScreenRectOf(aim, screen);
           return Tap(c, (rect.min + rect.max) * 0.5f, a[0], &aim);
         }});
}

/// Controls worked directly, as their own input would: a button's click, a slider's drag.
void AddControlCommands(CommandTable& t) {
  t.Add({{"click"},
         "REF [INT]",
         1,
         2,
         [](const Args& a) { return NeedInt32(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Button>(c, a[0], "a button", [&](Button& b) -> CommandResult {
             // A click on a hidden or greyed-out button is a player's miss, not a script error.
             c.GetEngine().RunBetweenFrames([&] {
               if (a.size() == 1) {
                 b.Click();
                 return;
               }
               if (!b.AcceptsInput()) return;
               int arg = *ParseInt32(a[1]);
               const std::vector<UiCall> calls = b.Bindings();  // an operation may bind more
               for (const UiCall& call : calls)
                 if (Behaviour* target = call.Target())
                   call.Operation().invoke(*target, call.Operation().takesInt ? arg : 0);
             });
             return std::nullopt;
           });
         }});
  t.Add({{"slider"},
         "REF VALUE",
         2,
         2,
         [](const Args& a) { return NeedNumber(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Slider>(c, a[0], "a slider", [&](Slider& s) -> CommandResult {
             c.GetEngine().RunBetweenFrames([&] { s.SetValueFromUser(Number(a[1])); });
             return std::nullopt;
           });
         }});
}

/// What the UI shows: a label's text, a button's state, a fill or a value.
void AddUiExpectations(CommandTable& t) {
  t.Add({{"expect", "text"}, "REF \"TEXT\"", 2, 2, nullptr, [](ScenarioContext& c, const Args& a) {
           return WithComponent<Text>(c, a[0], "a text label", [&](Text& text) -> CommandResult {
             if (text.text == a[1]) return std::nullopt;
             return fmt::format("expected text of {} \"{}\", found \"{}\"", a[0], a[1], text.text);
           });
         }});
  for (bool want : {true, false}) {
    std::vector<std::string> keywords = want ? std::vector<std::string>{"expect", "interactable"}
                                             : std::vector<std::string>{"expect", "not", "interactable"};
    t.Add({keywords, "REF", 1, 1, nullptr, [want](ScenarioContext& c, const Args& a) {
             return WithComponent<Button>(c, a[0], "a button", [&](Button& b) -> CommandResult {
               if (b.interactable == want) return std::nullopt;
               return fmt::format("expected {} {}interactable, found it {}interactable", a[0], want ? "" : "not ",
                                  want ? "not " : "");
             });
           }});
  }
  t.Add({{"expect", "fill"},
         "REF VALUE",
         2,
         2,
         [](const Args& a) { return NeedNumber(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Image>(c, a[0], "an image",
                                       [&](Image& i) { return Close(a[0], "fill", i.FillAmount(), a[1]); });
         }});
  t.Add({{"expect", "value"},
         "REF VALUE",
         2,
         2,
         [](const Args& a) { return NeedNumber(a, 1); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           auto r = c.Resolve(a[0]);
           if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", a[0], *e);
           ScriptTarget target = std::get<ScriptTarget>(r);
           auto pick = [&]<class T>(T*) -> T* {
             return target.component ? dynamic_cast<T*>(target.component) : target.object->GetComponent<T>();
           };
           if (Slider* s = pick(static_cast<Slider*>(nullptr))) return Close(a[0], "value", s->Value(), a[1]);
           if (Scrollbar* s = pick(static_cast<Scrollbar*>(nullptr))) return Close(a[0], "value", s->Value(), a[1]);
           return fmt::format("expected a slider or scrollbar at {}, found none", a[0]);
         }});
}

}  // namespace

void AddUiCommands(CommandTable& t) {
  AddPointerCommands(t);
  AddControlCommands(t);
  AddUiExpectations(t);
}

}  // namespace engine
