// The system's URL opener: store and web links handed to the desktop, or written to the log headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class CommandTable;
class Engine;

/// An engine service (see InstallUrlOpener). Only "https://" links made of printable characters
/// without blanks are opened; anything else is one error line and nothing is started. On the
/// desktop the link goes to `xdg-open` as its one argument, started without a shell; headless
/// nothing is started and an info line names the link. Nothing is reported back to the game.
class UrlOpener {
 public:
  enum class Mode { Headless, Desktop };

  UrlOpener(Log& log, Mode mode) : log_(log), mode_(mode) {}
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  /// Valid wherever game code runs.
  void Open(std::string_view url);

  struct Request {
    std::string url;
    /// the log's mark when the game asked, so scripts can ask "since the mark"
    Log::Mark mark;
  };
  /// Every link the game asked for, refused ones included, in order.
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  void Launch(const std::string& url);
  /// Collects openers that have exited, so none lingers as a zombie.
  void Reap();

  Log& log_;
  Mode mode_;
  std::vector<Request> requests_;
  std::vector<int> running_;  // process ids of openers not yet collected
};

/// Whether URL is one the opener accepts.
bool IsOpenableUrl(std::string_view url);

/// Installs the service on ENGINE. Installing twice is a programmer error.
UrlOpener& InstallUrlOpener(Engine& engine, UrlOpener::Mode mode);

/// expect url "URL" and expect no url (docs/scenarios.md, "Links and the review prompt").
void AddUrlCommands(CommandTable& table);

}  // namespace engine
