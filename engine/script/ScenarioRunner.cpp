// Matching lines to commands, checking them all, then running them in order.
#include "engine/script/ScenarioRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

bool ScenarioContext::AdvanceFrames(long n) {
  for (long i = 0; i < n; ++i) {
    if (!advanceFrame_()) return false;
    ++framesAdvanced_;
    for (const std::string& key : pendingRelease_) engine_.GetInput().SetKey(key, false);
    pendingRelease_.clear();
  }
  return true;
}

void CommandTable::Add(CommandSpec command) { commands_.push_back(std::move(command)); }

const CommandSpec* CommandTable::Match(const std::vector<std::string>& words, std::size_t& keywordCount) const {
  const CommandSpec* best = nullptr;
  for (const auto& command : commands_) {
    const auto& k = command.keywords;
    if (k.size() > words.size() || (best && k.size() <= best->keywords.size())) continue;
    if (std::equal(k.begin(), k.end(), words.begin())) best = &command;
  }
  keywordCount = best ? best->keywords.size() : 0;
  return best;
}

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

std::optional<std::string> ScenarioRunner::Check(const ParsedScript& script) const {
  for (const ScriptLine& line : script.lines) {
    std::size_t keywords = 0;
    const CommandSpec* command = commands_.Match(line.words, keywords);
    if (!command) return Where(script, line) + "unknown command \"" + line.words.front() + "\"";
    Args args(line.words.begin() + static_cast<long>(keywords), line.words.end());
    int n = static_cast<int>(args.size());
    if (n < command->minArgs || (command->maxArgs >= 0 && n > command->maxArgs))
      return Where(script, line) + "usage: " + Join(command->keywords) + (command->usage.empty() ? "" : " " + command->usage);
    if (command->validate)
      if (auto e = command->validate(args)) return Where(script, line) + *e;
  }
  return std::nullopt;
}

ScenarioOutcome ScenarioRunner::Run(const ParsedScript& script, ScenarioContext& context) const {
  if (auto e = Check(script)) return {ScenarioOutcome::Status::Malformed, *e};
  for (const ScriptLine& line : script.lines) {
    std::size_t keywords = 0;
    const CommandSpec* command = commands_.Match(line.words, keywords);
    Args args(line.words.begin() + static_cast<long>(keywords), line.words.end());
    if (auto failure = command->run(context, args)) return {ScenarioOutcome::Status::Failed, Where(script, line) + *failure};
  }
  return {ScenarioOutcome::Status::Passed, "PASS " + script.file + ": " + std::to_string(script.lines.size()) +
                                               " commands, " + std::to_string(context.FramesAdvanced()) + " frames"};
}

}  // namespace engine
