// Opening links: checked first, then started as a plain argument list so no shell ever reads them.
#include "engine/services/url/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cassert>
#include <memory>

#include "engine/core/Engine.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr const char* kOpener = "xdg-open";

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= ' ' || static_cast<unsigned char>(ch) >= 0x7f) return false;
  return true;
}

UrlOpener::~UrlOpener() { Reap(); }

void UrlOpener::Open(std::string_view url) {
  requests_.push_back({std::string(url), log_.TakeMark()});
  const std::string& link = requests_.back().url;
  if (!IsOpenableUrl(link)) {
    log_.Error("Refused to open the link \"" + link + "\": only https:// links without blanks are opened.");
    return;
  }
  if (mode_ == Mode::Headless) {
    log_.Info("Opening link " + link + " (headless: nothing is opened).");
    return;
  }
  Launch(link);
}

void UrlOpener::Launch(const std::string& url) {
  Reap();
  std::string program = kOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ); error != 0) {
    log_.Error("Could not open the link " + url + ": " + kOpener + " did not start (error " + std::to_string(error) +
               ").");
    return;
  }
  log_.Info("Opening link " + url + ".");
  running_.push_back(pid);
}

void UrlOpener::Reap() {
  std::erase_if(running_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

UrlOpener& InstallUrlOpener(Engine& engine, UrlOpener::Mode mode) {
  assert(!engine.GetService<UrlOpener>() && "the URL opener is installed once");
  return engine.AddService(std::make_unique<UrlOpener>(engine.GetLog(), mode));
}

}  // namespace engine
