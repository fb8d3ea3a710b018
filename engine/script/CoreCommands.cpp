// The scenario commands every game has. Each states what it checks in its failure text.
#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TextEscape.h"
#include "engine/script/CommandSupport.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

using namespace script;

// An absolute difference, a hundred times tighter than kTolerance. Some slack is needed because
// the store holds a float and the script's number is a double: 0.1 as a float is already about
// 1.5e-9 off.
constexpr double kProfileFloatTolerance = 1e-6;

/// Runs a command's action between frames, so what it destroys is freed before the next line.
void Act(ScenarioContext& c, const std::function<void()>& fn) { c.GetEngine().RunBetweenFrames(fn); }

// Parses the expected text as the field's own kind, then compares by type: floats within
// kTolerance, ints exactly, and the rest by the variant's equality, which also needs both sides to
// hold the same type. A float field of 0.30004 meets "0.3", while 0.3002 does not.
CommandResult CompareField(const FieldValue& actual, FieldKind kind, const std::string& expectedText,
                           const std::string& what) {
  auto expected = ParseFieldValue(kind, expectedText);
  if (!expected)
    return fmt::format("{} to be comparable with {}, found a field of another kind", what, Quote(expectedText));
  bool same = false;
  if (auto* f = std::get_if<float>(&actual)) {
    // std::get throws if the parsed value is of another type than the field's, so KIND must be the
    // kind that ACTUAL was read with.
    float e = std::get<float>(*expected);
    same = std::fabs(static_cast<double>(*f) - e) <= kTolerance;
  } else if (auto* i = std::get_if<int>(&actual)) {
    same = *i == std::get<int>(*expected);
  } else {
    same = actual == *expected;
  }
  // An empty CommandResult is a pass; a text is the failure shown for the line.
  if (same) return std::nullopt;
  return fmt::format("expected {} {}, found {}", what, FormatFieldValue(*expected), FormatFieldValue(actual));
}

// Called when the line runs, not before the script starts, because the kind is known only once the
// field has been resolved. After it returns none, ParseFieldValue on the same kind and text can be
// dereferenced.
std::optional<std::string> ValidateFieldKind(FieldKind kind, const std::string& text, const std::string& ref) {
  if (kind != FieldKind::Int && kind != FieldKind::Float && kind != FieldKind::Bool && kind != FieldKind::String &&
      kind != FieldKind::Vec3)
    return fmt::format("{} holds a reference; scripts compare numbers, bools and texts", ref);
  if (!ParseFieldValue(kind, text)) return fmt::format("expected a value for {}, found {}", ref, Quote(text));
  return std::nullopt;
}

// An entry holds the command's words, its usage text, the least and most arguments, an optional
// validator and the action. The validator sees only the arguments; the action also gets the
// running scenario. Actions rely on what their validator has let through and dereference the
// parsers' results without a test.
void AddProfileCommands(CommandTable& t) {
  t.Add({{"profile", "set"},
         "KEY int|float VALUE",
         3,
         3,
         [](const Args& a) -> std::optional<std::string> {
           // The type word is checked first, because it decides which range the value must fit:
           // 4294967297 is refused as an int but accepted as a float.
           if (a[1] != "int" && a[1] != "float") return "the type must be int or float, not " + Quote(a[1]);
           return a[1] == "int" ? NeedInt32(a, 2) : NeedFloat32(a, 2);
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           KeyValueStore& store = c.GetEngine().GetStore();
           // These are the parsers that the validator's range checks use, so neither result can be
           // empty here.
           if (a[1] == "int")
             store.SetInt(a[0], *ParseInt32(a[2]));
           else
             store.SetFloat(a[0], *ParseFloat32(a[2]));
           return std::nullopt;
         }});
  t.Add({{"profile", "expect"},
         "KEY VALUE",
         2,
         2,
         [](const Args& a) { return NeedNumber(a, 1); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           KeyValueStore& store = c.GetEngine().GetStore();
           double expected = *ParseNumber(a[1]);
           // Empty when the key is absent, which is told apart from a stored int only in the
           // failure text.
           auto type = store.TypeOf(a[0]);
           if (type == KeyValueStore::Type::Float) {
             float v = store.GetFloat(a[0]);
             if (std::fabs(static_cast<double>(v) - expected) <= kProfileFloatTolerance) return std::nullopt;
             return fmt::format("expected profile {} {}, found {} (float)", Quote(a[0]), a[1], v);
           }
           std::int32_t v = store.GetInt(a[0]);  // absent reads 0
           // A double holds any 32-bit integer exactly, so no tolerance is needed, and an expected
           // 2.5 matches no stored int. An absent key passes when 0 is expected.
           if (static_cast<double>(v) == expected) return std::nullopt;
           return fmt::format("expected profile {} {}, found {}{}", Quote(a[0]), a[1], v, type ? "" : " (absent)");
         }});
}

// Neither command has a validator, so a wrong scene name shows up only when the line runs.
void AddSceneCommands(CommandTable& t) {
  t.Add({{"scene", "load"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetScenes().Load(a[0]);
           return std::nullopt;
         }});
  t.Add({{"scene", "expect"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Compares with the scene that is active at the moment this line runs, by exact name.
           const std::string& active = c.GetEngine().GetScenes().ActiveScene();
           if (active == a[0]) return std::nullopt;
           return fmt::format("expected scene {}, found {}", Quote(a[0]), Quote(active));
         }});
}

// Runs an operation by name on a live behaviour. The checks go from the general to the particular,
// each with its own text: the operation exists, the argument fits it, an instance is alive.
void AddCallCommands(CommandTable& t) {
  t.Add({{"call"},
         "Class.Operation [INT]",
         1,
         2,
         [](const Args& a) -> std::optional<std::string> {
           if (a[0].find('.') == std::string::npos) return "expected Class.Operation, found " + Quote(a[0]);
           // The INT is optional: NeedInt32 passes when the index is past the last argument.
           return NeedInt32(a, 1);
         },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Splits at the first dot: "Door.Open" gives the class "Door" and the operation "Open".
           // The validator has made sure there is a dot, so dot + 1 stays within the text.
           auto dot = a[0].find('.');
           std::string cls = a[0].substr(0, dot), opName = a[0].substr(dot + 1);
           const TypeDescription* type = TypeRegistry::Global().Find(cls);
           // An unknown class and an unknown operation end in the same failure.
           const OperationDesc* op = type ? type->FindOperation(opName) : nullptr;
           if (!op) return fmt::format("expected an operation {}, found none", a[0]);
           // Wrong in both directions: an INT given to an operation that takes none, or left out
           // where one is needed.
           if (op->takesInt != (a.size() == 2))
             return fmt::format("expected {} {}, found {}", a[0], op->takesInt ? "with an INT" : "without an argument",
                                a.size() == 2 ? "an argument" : "none");
           Behaviour* b = FindScriptBehaviour(c.GetEngine(), cls);
           if (!b) return fmt::format("expected a live {}, found none", cls);
           // An operation without an argument is still passed a 0, since invoke has one signature
           // for both sorts.
           int arg = a.size() == 2 ? *ParseInt32(a[1]) : 0;
           // The lambda holds references to this action's locals, so it has to run before the
           // action returns.
           Act(c, [&] { op->invoke(*b, arg); });
           return std::nullopt;
         }});
}

// Resolves REF and hands its object to FN, whose result becomes the command's. Where WithComponent
// looks for a component, this uses the target's object alone; a REF that does not resolve fails
// before FN is called.
CommandResult WithObject(ScenarioContext& c, const std::string& ref,
                         const std::function<CommandResult(GameObject&)>& fn) {
  auto r = c.Resolve(ref);
  if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", ref, *e);
  return fn(*std::get<ScriptTarget>(r).object);
}

void AddObjectCommands(CommandTable& t) {
  // Two commands a round: "show" and "expect active" for true, then "hide" and "expect inactive"
  // for false. The actions capture ON by value because they run after the loop has ended.
  for (bool on : {true, false}) {
    t.Add({{on ? "show" : "hide"}, "REF", 1, 1, nullptr, [on](ScenarioContext& c, const Args& a) {
             return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
               // Goes through Act because switching an object may run game code that destroys
               // others.
               Act(c, [&] { o.SetActive(on); });
               return std::nullopt;
             });
           }});
    t.Add({{"expect", on ? "active" : "inactive"}, "REF", 1, 1, nullptr, [on](ScenarioContext& c, const Args& a) {
             return WithObject(c, a[0], [&](GameObject& o) -> CommandResult {
               // Reads the state in the hierarchy, not a flag set by an earlier show or hide line.
               if (o.ActiveInHierarchy() == on) return std::nullopt;
               return fmt::format("expected {} {}, found it {}", a[0], on ? "active" : "inactive",
                                  on ? "inactive" : "active");
             });
           }});
  }
}

// None of these commands has a validator, so key names are passed on as written. "down" is not
// undone here: a script that wants the key released needs an "up" line.
void AddInputCommands(CommandTable& t) {
  t.Add({{"key", "down"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetInput().SetKey(a[0], true);
           return std::nullopt;
         }});
  t.Add({{"key", "up"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetInput().SetKey(a[0], false);
           return std::nullopt;
         }});
  t.Add({{"key", "tap"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetInput().SetKey(a[0], true);
           // The release is left to the context, to follow the next frame. Released at once, the
           // key would be up again before any frame could see it down.
           c.ReleaseAfterNextFrame(a[0]);
           return std::nullopt;
         }});
  // A gamepad reports the keys its sticks, triggers and buttons stand for (see the window host).
  t.Add({{"pad", "down"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Pad keys are set through a call of their own, so "pad up" is the counterpart of "pad
           // down", and "key up" that of "key down".
           c.GetEngine().GetInput().SetPadKey(a[0], true);
           return std::nullopt;
         }});
  t.Add({{"pad", "up"}, "NAME", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           c.GetEngine().GetInput().SetPadKey(a[0], false);
           return std::nullopt;
         }});
}

// Shared by wait and frames. AdvanceFrames returns false when the run ends early, and the failure
// tells how many frames did run: from frame 100, with 60 asked and the end at 130, it says 30.
CommandResult Advance(ScenarioContext& c, long frames) {
  long before = c.FramesAdvanced();
  if (c.AdvanceFrames(frames)) return std::nullopt;
  return fmt::format("expected {} more frames, found the run ended after {}", frames, c.FramesAdvanced() - before);
}

void AddTimeCommands(CommandTable& t) {
  t.Add(
      {{"wait"},
       "SECONDS",
       1,
       1,
       [](const Args& a) -> std::optional<std::string> {
         // The number check must come first, since the next line dereferences the parsed value.
         if (auto e = NeedNumber(a, 0)) return e;
         // The bound also keeps the quotient handed to lround small enough for a long at ordinary
         // frame times.
         return DurationFault(*ParseNumber(a[0]), "a wait");
       },
       [](ScenarioContext& c, const Args& a) { return Advance(c, std::lround(*ParseNumber(a[0]) / c.FrameTime())); }});
  t.Add({{"frames"},
         "N",
         1,
         1,
         [](const Args& a) -> std::optional<std::string> {
           if (auto e = NeedInteger(a, 0)) return e;
           const long frames = *ParseInteger(a[0]);
           if (frames < 0) return "a frame count cannot be negative";
           // The bound itself is allowed: 5184000 passes and 5184001 is refused. Zero passes too
           // and asks for no frames.
           if (frames > kMaxFrames)
             return fmt::format("a frame count cannot be more than a day of frames ({} at 60 a second)", kMaxFrames);
           return std::nullopt;
         },
         [](ScenarioContext& c, const Args& a) { return Advance(c, *ParseInteger(a[0])); }});
  t.Add({{"expect", "timescale"},
         "VALUE",
         1,
         1,
         [](const Args& a) { return NeedNumber(a, 0); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Compared within kTolerance, so a scale of 0.50004 meets an expected 0.5.
           double scale = c.GetEngine().GetTime().TimeScale();
           if (std::fabs(scale - *ParseNumber(a[0])) <= kTolerance) return std::nullopt;
           return fmt::format("expected time scale {}, found {}", a[0], scale);
         }});
}

// Two pairs of commands: "field" works on a behaviour found through the engine, "static" on a
// value that belongs to the class and needs no instance. They have no validator, because the type
// of VALUE depends on the field; a bad value therefore fails at its own line, after earlier lines
// have run.
void AddFieldCommands(CommandTable& t) {
  t.Add(
      {{"expect", "field"}, "Class.field VALUE", 2, 2, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
         auto r = ResolveField(c.GetEngine(), a[0]);
         if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected field {}, found {}", a[0], *e);
         // The behaviour and its field's description travel together, as the description's get and
         // set need the instance they act on.
         auto [b, field] = std::get<BoundField>(r);
         // Turns away reference fields and unreadable values before CompareField, so the failure
         // names the real cause.
         if (auto e = ValidateFieldKind(field->kind, a[1], a[0])) return e;
         return CompareField(field->get(*b), field->kind, a[1], a[0]);
       }});
  t.Add({{"set", "field"}, "Class.field VALUE", 2, 2, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           auto r = ResolveField(c.GetEngine(), a[0]);
           if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected field {}, found {}", a[0], *e);
           auto [b, field] = std::get<BoundField>(r);
           if (auto e = ValidateFieldKind(field->kind, a[1], a[0])) return e;
           // The check above has parsed the same text as the same kind, so there is a value to
           // dereference. The field is set directly, not through Act.
           field->set(*b, *ParseFieldValue(field->kind, a[1]));
           return std::nullopt;
         }});
  t.Add(
      {{"expect", "static"}, "Class.field VALUE", 2, 2, nullptr, [](ScenarioContext&, const Args& a) -> CommandResult {
         auto r = ResolveStaticField(a[0]);
         if (auto* e = std::get_if<std::string>(&r))
           return fmt::format("expected class-wide field {}, found {}", a[0], *e);
         const StaticFieldDesc* field = std::get<const StaticFieldDesc*>(r);
         if (auto e = ValidateFieldKind(field->kind, a[1], a[0])) return e;
         // No instance is passed: the description alone reaches the class-wide value.
         return CompareField(field->get(), field->kind, a[1], a[0]);
       }});
  t.Add({{"set", "static"}, "Class.field VALUE", 2, 2, nullptr, [](ScenarioContext&, const Args& a) -> CommandResult {
           auto r = ResolveStaticField(a[0]);
           if (auto* e = std::get_if<std::string>(&r))
             return fmt::format("expected class-wide field {}, found {}", a[0], *e);
           const StaticFieldDesc* field = std::get<const StaticFieldDesc*>(r);
           if (auto e = ValidateFieldKind(field->kind, a[1], a[0])) return e;
           // The value stays with the class, not with an object that a script could look up by
           // REF.
           field->set(*ParseFieldValue(field->kind, a[1]));
           return std::nullopt;
         }});
}

// The ending of a failed log check's text. The mark is compared first, so that back() is not
// called on a log with no lines, where it would be undefined.
std::string LastLines(const Log& log, Log::Mark mark) {
  if (log.TakeMark() <= mark) return "no line since the mark";
  return "last line " + Quote(log.Lines().back().text);
}

// The checks below look only at lines logged since the context's mark, so "log mark" moves the
// starting point of those that follow it. A line logged before the mark neither satisfies an
// "expect log" nor breaks an "expect no log".
void AddLogCommands(CommandTable& t) {
  t.Add({{"log", "mark"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) -> CommandResult {
           c.SetLogMark(c.GetEngine().GetLog().TakeMark());
           return std::nullopt;
         }});
  t.Add({{"expect", "log"}, "\"LINE\"", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           const Log& log = c.GetEngine().GetLog();
           if (log.Contains(a[0], c.LogMark())) return std::nullopt;
           return fmt::format("expected log line {}, found {}", Quote(a[0]), LastLines(log, c.LogMark()));
         }});
  t.Add({{"expect", "no", "log"}, "\"LINE\"", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Counts instead of only searching, so the failure can say how often the line came.
           std::size_t n = c.GetEngine().GetLog().Count(a[0], c.LogMark());
           if (n == 0) return std::nullopt;
           return fmt::format("expected no log line {}, found it {} times", Quote(a[0]), n);
         }});
  t.Add({{"expect", "log", "starts"},
         "\"PREFIX\"",
         1,
         1,
         nullptr,
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           const Log& log = c.GetEngine().GetLog();
           if (log.ContainsPrefix(a[0], c.LogMark())) return std::nullopt;
           return fmt::format("expected a log line starting {}, found {}", Quote(a[0]), LastLines(log, c.LogMark()));
         }});
  t.Add({{"expect", "no", "log", "starts"},
         "\"PREFIX\"",
         1,
         1,
         nullptr,
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           // Fetches the line itself, since the prefix alone would not show what was logged.
           if (const LogLine* line = c.GetEngine().GetLog().FindPrefix(a[0], c.LogMark()))
             return fmt::format("expected no log line starting {}, found {}", Quote(a[0]), Quote(line->text));
           return std::nullopt;
         }});
  t.Add({{"expect", "error"}, "\"LINE\"", 1, 1, nullptr, [](ScenarioContext& c, const Args& a) -> CommandResult {
           const Log& log = c.GetEngine().GetLog();
           if (log.ContainsError(a[0], c.LogMark())) return std::nullopt;
           // When the same text is in the log but not as an error, the failure says so, which
           // points to a wrong level and not a missing line.
           return fmt::format("expected error line {}, found {}", Quote(a[0]),
                              log.Contains(a[0], c.LogMark()) ? "it as an info line" : LastLines(log, c.LogMark()));
         }});
  t.Add({{"expect", "log", "count"},
         "\"LINE\" N",
         2,
         2,
         [](const Args& a) { return NeedInteger(a, 1); },
         [](ScenarioContext& c, const Args& a) -> CommandResult {
           std::size_t n = c.GetEngine().GetLog().Count(a[0], c.LogMark());
           // The count is cast to long so that a negative N is compared as negative. Such an N
           // passes the validator but can match no count; 0 asks for the line to be absent.
           if (static_cast<long>(n) == *ParseInteger(a[1])) return std::nullopt;
           return fmt::format("expected log line {} {} times, found {}", Quote(a[0]), a[1], n);
         }});
  t.Add(
      {{"expect", "log", "order"},
       "\"LINE\" \"LINE\" ...",
       1,
       -1,
       nullptr,
       [](ScenarioContext& c, const Args& a) -> CommandResult {
         const Log& log = c.GetEngine().GetLog();
         if (log.ContainsInOrder(a, c.LogMark())) return std::nullopt;
         // Finds the first line that breaks the order by testing ever longer beginnings of the
         // list. For A, B, C with B logged only before A, {A} passes and {A, B} fails, so the
         // failure names B.
         for (std::size_t i = 1; i <= a.size(); ++i)
           if (!log.ContainsInOrder(std::vector<std::string>(a.begin(), a.begin() + static_cast<long>(i)), c.LogMark()))
             return fmt::format("expected log line {} after the ones before it, found it missing or earlier",
                                Quote(a[i - 1]));
         // The last beginning tried is the whole list, which has just failed above, so with an
         // unchanged log the loop returns first. The lambda still needs a result on this path.
         return std::string("expected the lines in order");
       }});
}

// Writes the state of the game as one JSON object to the scenario's output, for reading when a
// script fails. It checks nothing and passes once it has written.
void AddDumpCommand(CommandTable& t) {
  t.Add({{"dump"}, "", 0, 0, nullptr, [](ScenarioContext& c, const Args&) -> CommandResult {
           Engine& e = c.GetEngine();
           nlohmann::json j;
           // Keys, paths and lines come from outside (a profile file, content, a script's words):
           // escaped (as the log escapes its lines), they are valid UTF-8, which JSON needs.
           j["scene"] = EscapeControl(e.GetScenes().ActiveScene());
           j["frame"] = e.GetTime().FrameCount();
           j["timescale"] = e.GetTime().TimeScale();
           // A std::function, because the lambda calls itself. It visits a parent before its
           // children and stops at an inactive object, so nothing below one is listed.
           std::function<void(GameObject&)> collect = [&](GameObject& o) {
             if (!o.ActiveInHierarchy()) return;
             j["active"].push_back(EscapeControl(o.Path()));
             for (GameObject* child : o.Children()) collect(*child);
           };
           // Set before the walk so that a scene with no active object prints an empty list and
           // not null; the profile and the log below are prepared in the same way.
           j["active"] = nlohmann::json::array();
           for (GameObject* root : e.RootObjects()) collect(*root);
           KeyValueStore& store = e.GetStore();
           j["profile"] = nlohmann::json::object();
           for (const std::string& key : store.Keys()) {
             const std::string shown = EscapeControl(key);
             // Any type but Float is read as an int, as in "profile expect".
             if (store.TypeOf(key) == KeyValueStore::Type::Float)
               j["profile"][shown] = store.GetFloat(key);
             else
               j["profile"][shown] = store.GetInt(key);
           }
           const auto& lines = e.GetLog().Lines();
           j["log"] = nlohmann::json::array();
           // Only the last 20 lines: of 50 it starts at index 30. The size is tested first because
           // it is unsigned, and 5 - 20 would wrap to a huge index.
           for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
             j["log"].push_back((lines[i].level == LogLevel::Error ? "[error] " : "[info] ") + lines[i].text);
           // Indents by 2 and leaves non-ASCII text as it is. The replace handler puts U+FFFD in
           // place of any invalid UTF-8 that is left, where the default would throw.
           c.Out() << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
           return std::nullopt;
         }});
}

}  // namespace

// Only fills the table; the actions run later, as a script reaches their lines. They keep no state
// of their own between lines: the log mark and the pending key releases live in the context that
// is passed to them.
void AddCoreCommands(CommandTable& t) {
  AddProfileCommands(t);
  AddSceneCommands(t);
  AddCallCommands(t);
  AddObjectCommands(t);
  AddInputCommands(t);
  AddTimeCommands(t);
  AddFieldCommands(t);
  AddLogCommands(t);
  AddDumpCommand(t);
  AddUiCommands(t);
  AddMediaCommands(t);
}

}  // namespace engine
