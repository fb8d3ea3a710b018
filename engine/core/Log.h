// The engine log: info and error lines with their exact text, fanned out to sinks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextEscape.h"

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// A destination for log lines (console, file). The log keeps its own capture for queries.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

/// Lines are kept in memory so tests and scenario scripts can ask what was logged: every line
/// since the mark a script holds, else the last kKeptLines. A mark counts the lines written
/// before it: "since mark M" means lines written after M was taken.
class Log {
 public:
  using Mark = std::size_t;
  /// lines kept outside a script's hold: a long run's memory stays flat
  static constexpr std::size_t kKeptLines = 1024;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text);
  void Error(std::string_view text);
  /// Writes TEXT with its control characters escaped (see EscapeControl).
  void Write(LogLevel level, std::string_view text);

  void AddSink(std::unique_ptr<LogSink> sink);
  /// Lines at LEAST or above go to stderr as "[info] text" / "[error] text".
  void AddConsoleSink(LogLevel least);
  /// Starts FILE afresh for this run and writes every line to it; the file there before is kept
  /// as FILE.1, in place of the one kept before (where the folder lets it be renamed). A symbolic
  /// link is never followed: FILE as one (or as anything but a regular file) is refused. False,
  /// with ERROR set and nothing logged, when FILE cannot be started (its folder missing or not
  /// writable included).
  bool AddFileSink(const std::filesystem::path& file, std::string* error);

  Mark TakeMark() const { return dropped_ + lines_.size(); }
  /// The lines still kept, oldest first; index I is the line written after mark FirstKept() + I.
  const std::deque<LogLine>& Lines() const { return lines_; }
  Mark FirstKept() const { return dropped_; }
  /// Keeps every line from MARK on until the hold moves or ends (none); a scenario's mark.
  void Hold(std::optional<Mark> mark);

  /// Lines written since MARK with exactly TEXT, at any level.
  std::size_t Count(std::string_view text, Mark mark = 0) const;
  bool Contains(std::string_view text, Mark mark = 0) const { return Count(text, mark) > 0; }
  bool ContainsError(std::string_view text, Mark mark = 0) const;
  bool ContainsPrefix(std::string_view prefix, Mark mark = 0) const;
  /// True when TEXTS appear since MARK in this order, other lines allowed between them.
  bool ContainsInOrder(const std::vector<std::string>& texts, Mark mark = 0) const;
  /// The first line since MARK starting with PREFIX.
  const LogLine* FindPrefix(std::string_view prefix, Mark mark = 0) const;

 private:
  /// Index into lines_ of the first line written after MARK (lines_.size() when none is).
  std::size_t IndexOf(Mark mark) const { return mark <= dropped_ ? 0 : std::min(mark - dropped_, lines_.size()); }
  void Trim();

  std::deque<LogLine> lines_;
  /// lines written and no longer kept
  Mark dropped_ = 0;
  std::optional<Mark> hold_;
  std::vector<std::unique_ptr<LogSink>> sinks_;
};

}  // namespace engine
