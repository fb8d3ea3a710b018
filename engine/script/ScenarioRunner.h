// Runs a scenario script against a live engine: commands act between frames, waits advance them.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/ScenarioScript.h"
#include "engine/script/ScriptRefs.h"

namespace engine {

class Engine;
class Host;

/// What a command sees while it runs.
class ScenarioContext {
 public:
  /// The script's waits step HOST, the host the run goes on with; what it prints goes to OUT.
  ScenarioContext(Host& host, std::ostream& out);
  /// The log keeps its bounded ring again once the script is done.
  ~ScenarioContext();
  ScenarioContext(const ScenarioContext&) = delete;
  ScenarioContext& operator=(const ScenarioContext&) = delete;

  Engine& GetEngine() { return engine_; }
  /// Seconds of unscaled time per frame of the host.
  double FrameTime() const;
  std::ostream& Out() { return out_; }
  /// Advances N frames; false when the run ended first (the game quit, a frame limit).
  bool AdvanceFrames(long n);
  Log::Mark LogMark() const { return logMark_; }
  /// The log keeps every line since MARK, all a script's expectations can still ask for.
  void SetLogMark(Log::Mark mark);
  /// Key taps: released after the next frame has seen them held.
  void ReleaseAfterNextFrame(std::string key);
  /// Runs FN once the next frame has run (pointer taps let go then), before the line after
  /// the one that advanced it.
  void AfterNextFrame(std::function<void()> fn) { afterNextFrame_.push_back(std::move(fn)); }
  /// Frames the host has run.
  long FramesAdvanced() const;
  /// The words the running script's command table gives a meaning in REF position.
  const NamedRefs& Names() const { return *names_; }
  void SetNames(const NamedRefs& names) { names_ = &names; }
  /// What REF names, with the running script's words; see ResolveRef.
  std::variant<ScriptTarget, std::string> Resolve(std::string_view ref) { return ResolveRef(engine_, ref, *names_); }
  /// The 1-based line of the script that runs now (0 before the first).
  int Line() const { return line_; }
  void SetLine(int line) { line_ = line; }
  /// What became of the last tap when it did not reach what it aimed at (a cover took it, the
  /// game was paused); none once a later tap lands where it aims. A failure's line repeats it.
  const std::optional<std::string>& TapNote() const { return tapNote_; }
  void SetTapNote(std::optional<std::string> note) { tapNote_ = std::move(note); }

 private:
  Host& host_;
  static inline const NamedRefs kNoNames{};
  Engine& engine_;
  std::ostream& out_;
  Log::Mark logMark_ = 0;
  std::vector<std::function<void()>> afterNextFrame_;
  const NamedRefs* names_ = &kNoNames;
  int line_ = 0;
  std::optional<std::string> tapNote_;
};

/// A command's outcome: none when it passed, else "expected ..., found ..." (or another reason).
using CommandResult = std::optional<std::string>;
using Args = std::vector<std::string>;

struct CommandDef {
  /// Leading words that name the command ("expect", "log", "count"); the rest are arguments.
  std::vector<std::string> keywords;
  std::string usage;  // the argument list for error messages, e.g. "KEY int|float VALUE"
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number
  /// Checks the arguments before anything runs; an error text makes the line malformed.
  std::function<std::optional<std::string>(const Args&)> validate;
  std::function<CommandResult(ScenarioContext&, const Args&)> run;
};

/// What a failure's reader should know of the game's state when the command FAILED failed (a
/// full-screen ad on screen), or none; asked only once a line has failed.
using FailureNote = std::function<std::optional<std::string>(ScenarioContext&, const CommandDef& failed)>;

/// The commands a runner knows. Modules add their own (ads, vehicles, analytics, clock);
/// a line runs the command with the longest matching keyword list.
class CommandTable {
 public:
  void Add(CommandDef command);
  /// NOTE is added, after "; ", to the line of every failure it has something to say about.
  void AddFailureNote(FailureNote note) { notes_.push_back(std::move(note)); }
  const std::vector<FailureNote>& FailureNotes() const { return notes_; }
  const CommandDef* Match(const std::vector<std::string>& words, std::size_t& keywordCount) const;
  /// Words the game gives a meaning in REF position, beside the commands that read them.
  NamedRefs& Names() { return names_; }
  const NamedRefs& Names() const { return names_; }

 private:
  std::vector<CommandDef> commands_;
  NamedRefs names_;
  std::vector<FailureNote> notes_;
};

/// The commands every game has: profile, scenes, calls, UI, keys, waits, expectations, logs.
void AddCoreCommands(CommandTable& table);
/// click, slider and the UI expectations (part of the core set).
void AddUiCommands(CommandTable& table);
/// expect audio, pitch, particles and camera (part of the core set).
void AddMediaCommands(CommandTable& table);

struct ScenarioOutcome {
  enum class Status { Passed, Failed, Malformed } status = Status::Passed;
  /// the summary line, or "FILE:LINE: ..."; outside text in it is escaped (EscapeControl)
  std::string message;
  int ExitCode() const { return status == Status::Passed ? 0 : status == Status::Failed ? 1 : 2; }
};

class ScenarioRunner {
 public:
  ScenarioRunner();
  CommandTable& Commands() { return commands_; }

  /// Every line is checked before the first one runs; a malformed line stops the run there.
  std::optional<std::string> Check(const ParsedScript& script) const;
  /// Runs SCRIPT to its end or to its first failed expectation, whose line (with the notes of
  /// the table and the last tap's) is also written to the log as an error.
  ScenarioOutcome Run(const ParsedScript& script, ScenarioContext& context) const;

 private:
  /// Check's faults, not yet escaped.
  std::optional<std::string> CheckLines(const ParsedScript& script) const;

  CommandTable commands_;
};

}  // namespace engine
