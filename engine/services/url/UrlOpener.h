// The system's URL opener: links checked here, then handed to the platform's launcher, or only logged headless.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class CommandTable;
class Engine;

/// How a platform opens a link (the desktop's opener, a browser's new tab). The opener has
/// checked the link before; the launcher says in the log what it did, one line.
class LinkLauncher {
 public:
  virtual ~LinkLauncher() = default;
  /// URL passed IsOpenableUrl. Called from game code, in any step.
  virtual void Launch(const std::string& url, Log& log) = 0;
};

/// Headless runs and tests: starts nothing, and an info line names the link.
class LogOnlyLauncher final : public LinkLauncher {
 public:
  void Launch(const std::string& url, Log& log) override;
};

/// An engine service (see InstallUrlOpener). Only "https://" links made of printable characters
/// without blanks are opened; anything else is one error line and nothing is started. Nothing
/// is reported back to the game.
class UrlOpener {
 public:
  /// LAUNCHER opens what passes the check; null: the log-only launcher.
  UrlOpener(Log& log, std::unique_ptr<LinkLauncher> launcher);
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
  Log& log_;
  std::unique_ptr<LinkLauncher> launcher_;
  std::vector<Request> requests_;
};

/// Whether URL is one the opener accepts.
bool IsOpenableUrl(std::string_view url);

/// Installs the service on ENGINE over LAUNCHER (null: the log-only one). Installing twice is a
/// programmer error.
UrlOpener& InstallUrlOpener(Engine& engine, std::unique_ptr<LinkLauncher> launcher = nullptr);

/// expect url "URL" and expect no url (docs/scenarios.md, "Links and the review prompt").
void AddUrlCommands(CommandTable& table);

}  // namespace engine
