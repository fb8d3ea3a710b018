// Opening links: checked first, so no launcher ever sees one that is not a plain https:// link.
#include "engine/services/url/UrlOpener.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Open records every request, checks it with IsOpenableUrl, then either logs a refusal or hands
// the link to the launcher it owns.
constexpr std::string_view kScheme = "https://";

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  // Bytes from 0x7f up are refused too, so non-ASCII characters must arrive percent-encoded.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= ' ' || static_cast<unsigned char>(ch) >= 0x7f) return false;
  return true;
}

void LogOnlyLauncher::Launch(const std::string& url, Log& log) {
  log.Info("Opening link " + url + " (headless: nothing is opened).");
}

UrlOpener::UrlOpener(Log& log, std::unique_ptr<LinkLauncher> launcher)
    : log_(log), launcher_(launcher ? std::move(launcher) : std::make_unique<LogOnlyLauncher>()) {}

void UrlOpener::Open(std::string_view url) {
  // The mark is taken before this call logs anything, so its own line comes after it.
  requests_.push_back({std::string(url), log_.TakeMark()});
  // This reference holds only until requests_ grows, so a launcher must not call Open from Launch.
  const std::string& link = requests_.back().url;
  if (!IsOpenableUrl(link)) {
    log_.Error("Refused to open the link \"" + link + "\": only https:// links without blanks are opened.");
    return;
  }
  launcher_->Launch(link, log_);
}

UrlOpener& InstallUrlOpener(Engine& engine, std::unique_ptr<LinkLauncher> launcher) {
  assert(!engine.GetService<UrlOpener>() && "the URL opener is installed once");
  // The opener keeps a reference to the engine's log, which must outlive it.
  return engine.AddService(std::make_unique<UrlOpener>(engine.GetLog(), std::move(launcher)));
}

}  // namespace engine
