// Scenario commands for the UI: click, slider and the UI expectations.
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScriptRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr double kTolerance = 1e-4;

std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::string> NeedNumberAt(const Args& a, std::size_t i) {
  if (i < a.size() && !Number(a[i])) return "\"" + a[i] + "\" is not a number";
  return std::nullopt;
}

/// The component of type T that REF names: the one a field holds, else the first on the object.
template <class T>
CommandResult WithComponent(ScenarioContext& c, const std::string& ref, const char* kind,
                            const std::function<CommandResult(T&)>& fn) {
  auto r = ResolveRef(c.GetEngine(), ref);
  if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", ref, *e);
  ScriptTarget target = std::get<ScriptTarget>(r);
  T* component = target.component ? dynamic_cast<T*>(target.component) : target.object->GetComponent<T>();
  if (!component) return fmt::format("expected {} at {}, found none", kind, ref);
  return fn(*component);
}

CommandResult Close(const std::string& ref, const char* what, double actual, const std::string& expected) {
  if (std::fabs(actual - *Number(expected)) <= kTolerance) return std::nullopt;
  return fmt::format("expected {} of {} {}, found {}", what, ref, expected, actual);
}

}  // namespace

void AddUiCommands(CommandTable& t) {
  t.Add({{"click"}, "REF [INT]", 1, 2,
         [](const Args& a) -> std::optional<std::string> {
           int v = 0;
           if (a.size() == 2) {
             auto [end, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), v);
             if (ec != std::errc() || end != a[1].data() + a[1].size()) return "\"" + a[1] + "\" is not an integer";
           }
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Button>(c, a[0], "a button", [&](Button& b) -> CommandResult {
             // A click on a hidden or greyed-out button is a player's miss, not a script error.
             c.GetEngine().RunBetweenFrames([&] {
               if (a.size() == 1) {
                 b.Click();
                 return;
               }
               if (!b.AcceptsInput()) return;
               int arg = std::stoi(a[1]);
               const std::vector<UiCall> calls = b.Bindings();  // an operation may bind more
               for (const UiCall& call : calls)
                 if (Behaviour* target = call.Target()) call.Operation().invoke(*target, call.Operation().takesInt ? arg : 0);
             });
             return std::nullopt;
           });
         }});
  t.Add({{"slider"}, "REF VALUE", 2, 2, [](const Args& a) { return NeedNumberAt(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Slider>(c, a[0], "a slider", [&](Slider& s) -> CommandResult {
             c.GetEngine().RunBetweenFrames([&] { s.SetValueFromUser(static_cast<float>(*Number(a[1]))); });
             return std::nullopt;
           });
         }});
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
  t.Add({{"expect", "fill"}, "REF VALUE", 2, 2, [](const Args& a) { return NeedNumberAt(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<Image>(c, a[0], "an image", [&](Image& i) { return Close(a[0], "fill", i.FillAmount(), a[1]); });
         }});
  t.Add({{"expect", "value"}, "REF VALUE", 2, 2, [](const Args& a) { return NeedNumberAt(a, 1); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           auto r = ResolveRef(c.GetEngine(), a[0]);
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

}  // namespace engine
