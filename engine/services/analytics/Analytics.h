// The analytics event logger: one JSON line per event in the data folder, and the events in memory.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Engine;

struct AnalyticsEvent {
  std::string event;
  std::string parameter;
  int value = 0;
  /// seconds of unscaled time since the game started
  double time = 0.0;
  /// wall clock of the device, ISO 8601 UTC ("2026-12-23T12:00:00Z")
  std::string utc;
};

/// An engine service (see InstallAnalytics). Each event is appended to the file as one line
/// {"event","parameter","value","time","utc"}, opened, written and flushed per event, so a
/// crash loses nothing already logged. A write that fails is one error line in the engine log
/// naming the file; the event is still kept in memory and the game goes on.
class Analytics {
 public:
  Analytics(Engine& engine, std::filesystem::path file);

  void LogEvent(std::string_view event, std::string_view parameter, int value);

  /// events kept in memory: the file has them all, and a long run's memory stays flat
  static constexpr std::size_t kKeptEvents = 1024;

  /// The last kKeptEvents events (every one, in a run shorter than that), in the order logged.
  const std::deque<AnalyticsEvent>& Events() const { return events_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  Engine& engine_;
  std::filesystem::path file_;
  std::deque<AnalyticsEvent> events_;
};

/// Installs the service on ENGINE, writing to FILE (the data folder's "analytics.jsonl").
/// Installing twice is a programmer error.
Analytics& InstallAnalytics(Engine& engine, std::filesystem::path file);

class CommandTable;
/// expect analytics EVENT PARAM VALUE (docs/scenarios.md, "Analytics").
void AddAnalyticsCommands(CommandTable& table);

}  // namespace engine
