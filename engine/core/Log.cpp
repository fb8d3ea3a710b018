// The console sink goes through spdlog; the file sink writes its own descriptor, opened so that
// it never follows a link; the in-memory capture is our own.
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* LevelTag(LogLevel level) { return level == LogLevel::Error ? "[error] " : "[info] "; }

class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(LogLevel least)
      // Loggers are not registered globally so that several engines (tests) can coexist.
      : logger_(std::make_shared<spdlog::logger>("log", std::make_shared<spdlog::sinks::stderr_sink_st>())),
        least_(least) {
    logger_->set_pattern("%v");
    logger_->flush_on(spdlog::level::info);
  }
  void Write(const LogLine& line) override {
    if (line.level >= least_)
      logger_->log(line.level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, "{}{}",
                   LevelTag(line.level), line.text);
  }

 private:
  std::shared_ptr<spdlog::logger> logger_;
  LogLevel least_;
};

/// Each line is written whole with one call, so a kill leaves no half line; a failed write (a
/// full disk) loses that line and the run goes on.
class FileSink : public LogSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  ~FileSink() override { ::close(fd_); }
  void Write(const LogLine& line) override {
    const std::string text = LevelTag(line.level) + line.text + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd_, text.data(), text.size());
  }

 private:
  int fd_;
};

/// FILE opened empty for writing, the file there before moved to FILE.1; -1 with ERROR set.
int StartLogFile(const std::filesystem::path& file, std::string& error) {
  struct stat seen {};
  if (::lstat(file.c_str(), &seen) == 0) {
    if (S_ISLNK(seen.st_mode)) {
      error = "it is a symbolic link, which the log never follows";
      return -1;
    }
    if (!S_ISREG(seen.st_mode)) {
      error = "it is not a regular file";
      return -1;
    }
    std::filesystem::path kept = file;
    kept += ".1";
    // A folder that takes no new entries (but lets its files be written) cannot keep the run
    // before; the file is started afresh in place all the same.
    ::rename(file.c_str(), kept.c_str());
  }
  // O_NOFOLLOW: a link put there since the check is refused, not written through.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) error = errno == ENOENT ? "its folder does not exist" : std::strerror(errno);
  return fd;
}

}  // namespace

Log::Log() = default;
Log::~Log() = default;

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  lines_.push_back(LogLine{level, EscapeControl(text)});
  for (auto& sink : sinks_) sink->Write(lines_.back());
  Trim();
}

void Log::Hold(std::optional<Mark> mark) {
  hold_ = mark;
  Trim();
}

void Log::Trim() {
  while (lines_.size() > kKeptLines && (!hold_ || dropped_ < *hold_)) {
    lines_.pop_front();
    ++dropped_;
  }
}

void Log::AddSink(std::unique_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::AddConsoleSink(LogLevel least) { AddSink(std::make_unique<ConsoleSink>(least)); }

bool Log::AddFileSink(const std::filesystem::path& file, std::string* error) {
  std::string why;
  const int fd = StartLogFile(file, why);
  if (fd < 0) {
    if (error) *error = why;
    return false;
  }
  AddSink(std::make_unique<FileSink>(fd));
  return true;
}

std::size_t Log::Count(std::string_view text, Mark mark) const {
  std::size_t n = 0;
  for (std::size_t i = IndexOf(mark); i < lines_.size(); ++i)
    if (lines_[i].text == text) ++n;
  return n;
}

bool Log::ContainsError(std::string_view text, Mark mark) const {
  for (std::size_t i = IndexOf(mark); i < lines_.size(); ++i)
    if (lines_[i].level == LogLevel::Error && lines_[i].text == text) return true;
  return false;
}

bool Log::ContainsPrefix(std::string_view prefix, Mark mark) const { return FindPrefix(prefix, mark) != nullptr; }

const LogLine* Log::FindPrefix(std::string_view prefix, Mark mark) const {
  for (std::size_t i = IndexOf(mark); i < lines_.size(); ++i)
    if (lines_[i].text.starts_with(prefix)) return &lines_[i];
  return nullptr;
}

bool Log::ContainsInOrder(const std::vector<std::string>& texts, Mark mark) const {
  // Each line matches at most one text, so the same text listed twice needs two lines; an empty
  // list is true.
  std::size_t next = 0;
  for (std::size_t i = IndexOf(mark); i < lines_.size() && next < texts.size(); ++i)
    if (lines_[i].text == texts[next]) ++next;
  return next == texts.size();
}

}  // namespace engine
