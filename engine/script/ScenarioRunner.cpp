// Matching lines to commands, checking them all, then running them in order.
#include "engine/script/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/TextEscape.h"
#include "engine/host/Host.h"
#include "engine/script/CommandSupport.h"

namespace engine {

// The hold starts at mark 0, so log lines are kept even before a command sets a mark of its own.
ScenarioContext::ScenarioContext(Host& host, std::ostream& out) : host_(host), engine_(host.GetEngine()), out_(out) {
  engine_.GetLog().Hold(logMark_);
}

ScenarioContext::~ScenarioContext() { engine_.GetLog().Hold(std::nullopt); }

void ScenarioContext::SetLogMark(Log::Mark mark) {
  logMark_ = mark;
  engine_.GetLog().Hold(mark);
}

double ScenarioContext::FrameTime() const { return host_.FrameTime(); }

long ScenarioContext::FramesAdvanced() const { return host_.FramesRun(); }

// Callbacks run after each step, not after all N, so one queued during frame 1 of 3 is done before
// frame 2, and one that it queues itself runs after frame 2. When a step fails, the callbacks
// still queued are not run. Zero or fewer frames succeed without a step.
bool ScenarioContext::AdvanceFrames(long n) {
  for (long i = 0; i < n; ++i) {
    if (!host_.Step()) return false;
    // A swap: what runs may ask for the frame after this one.
    std::vector<std::function<void()>> due;
    due.swap(afterNextFrame_);
    for (const auto& fn : due) fn();
  }
  return true;
}

// This only lets go; pressing the key is up to the caller. The callback holds this context's
// address, which works because the queue is a member and goes with it.
void ScenarioContext::ReleaseAfterNextFrame(std::string key) {
  AfterNextFrame([this, key = std::move(key)] { engine_.GetInput().SetKey(key, false); });
}

// Growing the list can move the commands, so a pointer from Match holds only until the next Add.
void CommandTable::Add(CommandDef command) { commands_.push_back(std::move(command)); }

// With "expect" and "expect audio" both in the table, "expect audio music playing" picks the
// second and sets keywordCount to 2, where the arguments begin. With no match the result is null
// and the count 0.
const CommandDef* CommandTable::Match(const std::vector<std::string>& words, std::size_t& keywordCount) const {
  const CommandDef* best = nullptr;
  for (const auto& command : commands_) {
    const auto& k = command.keywords;
    // The length test also keeps std::equal from reading past the end of words. An equally long
    // list does not replace the best, so of two commands with the same keywords the one added
    // first wins.
    if (k.size() > words.size() || (best && k.size() <= best->keywords.size())) continue;
    if (std::equal(k.begin(), k.end(), words.begin())) best = &command;
  }
  keywordCount = best ? best->keywords.size() : 0;
  return best;
}

// Core commands go in first, so a module cannot replace one by adding the same keywords.
ScenarioRunner::ScenarioRunner() { AddCoreCommands(commands_); }

namespace {

std::string Where(const ParsedScript& script, const ScriptLine& line) {
  return script.file + ":" + std::to_string(line.number) + ": ";
}

std::string Join(const std::vector<std::string>& k) {
  std::string out;
  for (const auto& w : k) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

namespace {

/// A line's command and its arguments, once "within SECONDS" (when it leads) is taken off.
struct Resolved {
  const CommandDef* command = nullptr;
  Args args;
  std::optional<double> within;  ///< seconds of game frames the expectation may take to hold
};

constexpr std::string_view kWithin = "within";

// Gives the resolved line, or the fault as a string. "within 2 expect audio music playing" yields
// within 2, the "expect audio" command and the arguments music and playing. WORDS must not be
// empty.
std::variant<Resolved, std::string> Resolve(const CommandTable& commands, const std::vector<std::string>& words) {
  Resolved r;
  auto first = words.begin();
  if (words.front() == kWithin) {
    const auto seconds = words.size() >= 3 ? script::ParseNumber(words[1]) : std::nullopt;
    if (!seconds) return std::string("usage: within SECONDS expect ...");
    if (auto fault = script::DurationFault(*seconds, "within")) return *fault;
    r.within = *seconds;
    first += 2;
  }
  const std::vector<std::string> rest(first, words.end());
  std::size_t keywords = 0;
  r.command = commands.Match(rest, keywords);
  if (!r.command) return "unknown command \"" + rest.front() + "\"";
  // Only a check may be repeated: a command that acts would act once per frame.
  const auto& k = r.command->keywords;
  if (r.within && std::find(k.begin(), k.end(), "expect") == k.end())
    return std::string("within waits only for an expect command");
  r.args.assign(rest.begin() + static_cast<long>(keywords), rest.end());
  return r;
}

}  // namespace

std::optional<std::string> ScenarioRunner::Check(const ParsedScript& script) const {
  if (auto fault = CheckLines(script)) return EscapeControl(*fault);
  return std::nullopt;
}

// Stops at the first fault. The count is checked before validate runs, so validators may index up
// to minArgs: "expect pitch music" has one argument of two and gets the usage text. A negative
// maxArgs lifts the upper limit.
std::optional<std::string> ScenarioRunner::CheckLines(const ParsedScript& script) const {
  for (const ScriptLine& line : script.lines) {
    auto resolved = Resolve(commands_, line.words);
    if (auto* e = std::get_if<std::string>(&resolved)) return Where(script, line) + *e;
    const Resolved& r = std::get<Resolved>(resolved);
    const int n = static_cast<int>(r.args.size());
    if (n < r.command->minArgs || (r.command->maxArgs >= 0 && n > r.command->maxArgs))
      return Where(script, line) + "usage: " + Join(r.command->keywords) +
             (r.command->usage.empty() ? "" : " " + r.command->usage);
    if (r.command->validate)
      if (auto e = r.command->validate(r.args)) return Where(script, line) + *e;
  }
  return std::nullopt;
}

ScenarioOutcome ScenarioRunner::Run(const ParsedScript& script, ScenarioContext& context) const {
  if (auto e = Check(script)) return {ScenarioOutcome::Status::Malformed, *e};
  context.SetNames(commands_.Names());
  for (const ScriptLine& line : script.lines) {
    context.SetLine(line.number);
    // The get relies on Check having resolved this same line against the same table; a fault here
    // would throw.
    const Resolved r = std::get<Resolved>(Resolve(commands_, line.words));
    CommandResult failure = r.command->run(context, r.args);
    if (r.within) {
      // The expectation is tried before every frame, so it holds at the first frame it can.
      const long limit = std::lround(*r.within / context.FrameTime());
      for (long waited = 0; failure && waited < limit; ++waited) {
        // If the run ends while waiting, the last failure stands and is reported.
        if (!context.AdvanceFrames(1)) break;
        failure = r.command->run(context, r.args);
      }
      if (failure) *failure += fmt::format(" (waited {} s)", *r.within);
    }
    if (failure) {
      std::string message = Where(script, line) + *failure;
      for (const FailureNote& note : commands_.FailureNotes())
        if (auto said = note(context, *r.command)) message += "; " + *said;
      if (context.TapNote()) message += "; " + *context.TapNote();
      // Escaping comes last, once the notes are in, so the log and the outcome carry the same
      // text.
      message = EscapeControl(message);
      context.GetEngine().GetLog().Error(message);
      return {ScenarioOutcome::Status::Failed, message};
    }
  }
  return {ScenarioOutcome::Status::Passed,
          EscapeControl("PASS " + script.file + ": " + std::to_string(script.lines.size()) + " commands, " +
                        std::to_string(context.FramesAdvanced()) + " frames")};
}

}  // namespace engine
