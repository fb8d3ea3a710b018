// The analytics event logger: one JSON line per event in the data folder, and the events in memory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

  /// Every event since the game started, in the order logged.
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  Engine& engine_;
  std::filesystem::path file_;
  std::vector<AnalyticsEvent> events_;
};

/// Installs the service on ENGINE, writing to FILE (the data folder's "analytics.jsonl").
/// Installing twice is a programmer error.
Analytics& InstallAnalytics(Engine& engine, std::filesystem::path file);

class CommandTable;
/// expect analytics EVENT PARAM VALUE (docs/scenarios.md, "Analytics").
void AddAnalyticsCommands(CommandTable& table);

}  // namespace engine
