// Links to the desktop: posix_spawnp with a plain argument list, and no waiting on the opener.
#include "engine/services/url/XdgOpenLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {
namespace {

constexpr const char* kOpener = "xdg-open";

}  // namespace

XdgOpenLauncher::~XdgOpenLauncher() { Reap(); }

void XdgOpenLauncher::Launch(const std::string& url, Log& log) {
  Reap();
  std::string program = kOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ); error != 0) {
    log.Error("Could not open the link " + url + ": " + kOpener + " did not start (error " + std::to_string(error) +
              ").");
    return;
  }
  log.Info("Opening link " + url + ".");
  running_.push_back(pid);
}

void XdgOpenLauncher::Reap() {
  std::erase_if(running_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
