// Console and file sinks go through spdlog; the in-memory capture is our own.
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

class SpdlogSink : public LogSink {
 public:
  explicit SpdlogSink(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {
    logger_->set_pattern("[%l] %v");
    logger_->flush_on(spdlog::level::info);
  }
  void Write(const LogLine& line) override {
    logger_->log(line.level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, "{}", line.text);
  }

 private:
  std::shared_ptr<spdlog::logger> logger_;
};

std::shared_ptr<spdlog::logger> MakeLogger(spdlog::sink_ptr sink) {
  // Loggers are not registered globally so that several engines (tests) can coexist.
  return std::make_shared<spdlog::logger>("quadtrail", std::move(sink));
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

void Log::AddConsoleSink() {
  AddSink(std::make_unique<SpdlogSink>(MakeLogger(std::make_shared<spdlog::sinks::stderr_sink_st>())));
}

bool Log::AddFileSink(const std::filesystem::path& file, std::string* error) {
  try {
    AddSink(std::make_unique<SpdlogSink>(
        MakeLogger(std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), false))));
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    if (error) *error = e.what();
    return false;
  }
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
  std::size_t next = 0;
  for (std::size_t i = IndexOf(mark); i < lines_.size() && next < texts.size(); ++i)
    if (lines_[i].text == texts[next]) ++next;
  return next == texts.size();
}

}  // namespace engine
