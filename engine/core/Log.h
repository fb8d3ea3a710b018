// The engine log: info and error lines with their exact text, fanned out to sinks.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

/// Every line written is kept in memory so tests and scenario scripts can ask what was logged.
/// A mark is an index into that capture: "since mark M" means lines written after M was taken.
class Log {
 public:
  using Mark = std::size_t;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text);
  void Error(std::string_view text);
  void Write(LogLevel level, std::string_view text);

  void AddSink(std::unique_ptr<LogSink> sink);
  /// Lines go to stderr as "[info] text" / "[error] text".
  void AddConsoleSink();
  /// Appends to FILE; returns false (and logs nothing) when it cannot be opened.
  bool AddFileSink(const std::filesystem::path& file, std::string* error);

  Mark TakeMark() const { return lines_.size(); }
  const std::vector<LogLine>& Lines() const { return lines_; }

  /// Lines written since MARK with exactly TEXT, at any level.
  std::size_t Count(std::string_view text, Mark mark = 0) const;
  bool Contains(std::string_view text, Mark mark = 0) const { return Count(text, mark) > 0; }
  bool ContainsError(std::string_view text, Mark mark = 0) const;
  bool ContainsPrefix(std::string_view prefix, Mark mark = 0) const;
  /// True when TEXTS appear since MARK in this order, other lines allowed between them.
  bool ContainsInOrder(const std::vector<std::string>& texts, Mark mark = 0) const;

 private:
  std::vector<LogLine> lines_;
  std::vector<std::unique_ptr<LogSink>> sinks_;
};

}  // namespace engine
