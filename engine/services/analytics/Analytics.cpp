// Analytics events appended as JSON lines; a failed write is logged, never fatal.
#include "engine/services/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Appends each analytics event to a file and keeps the latest ones in memory. LogEvent stamps an
// event with the engine's unscaled time and the device's wall clock, which UtcText renders in UTC,
// stores it, writes its line and then trims the queue. The file is opened and closed within each
// call, so no descriptor is held between events.
std::string UtcText(Device::WallClock::time_point t) {
  const std::time_t seconds = Device::WallClock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

Analytics::Analytics(Engine& engine, std::filesystem::path file) : engine_(engine), file_(std::move(file)) {}

void Analytics::LogEvent(std::string_view event, std::string_view parameter, int value) {
  AnalyticsEvent& e =
      events_.emplace_back(AnalyticsEvent{std::string(event), std::string(parameter), value,
                                          engine_.GetTime().UnscaledNow(), UtcText(engine_.GetDevice().Now())});
  const nlohmann::json line = {
      {"event", e.event}, {"parameter", e.parameter}, {"value", e.value}, {"time", e.time}, {"utc", e.utc}};
  // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside a string
  // come out escaped, so an event stays on one line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // O_NOFOLLOW: a link in the file's place is refused (ELOOP), never written through.
  errno = 0;
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A short write counts as a failure too; it sets no errno, so the message falls back to "write
  // failed".
  const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Saved before close, which may change errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!written)
    engine_.GetLog().Error("cannot write analytics event to " + file_.string() + ": " +
                           (error == ELOOP ? "it is a symbolic link, which is never followed"
                            : error        ? std::strerror(error)
                                           : "write failed"));
  // One event is added per call, so removing one is enough: 1025 become 1024.
  if (events_.size() > kKeptEvents) events_.pop_front();
}

Analytics& InstallAnalytics(Engine& engine, std::filesystem::path file) {
  assert(!engine.GetService<Analytics>() && "InstallAnalytics: the service is already installed");
  return engine.AddService(std::make_unique<Analytics>(engine, std::move(file)));
}

}  // namespace engine
