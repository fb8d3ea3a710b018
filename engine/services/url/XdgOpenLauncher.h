// The desktop's link launcher: the link goes to `xdg-open`, started without a shell.
#pragma once

#include <vector>

#include "engine/services/url/UrlOpener.h"

namespace engine {

/// Starts `xdg-open URL` with the link as its one argument, so no shell ever reads it, and
/// collects the openers that have exited, so none lingers as a zombie.
class XdgOpenLauncher final : public LinkLauncher {
 public:
  XdgOpenLauncher() = default;
  ~XdgOpenLauncher() override;
  XdgOpenLauncher(const XdgOpenLauncher&) = delete;
  XdgOpenLauncher& operator=(const XdgOpenLauncher&) = delete;

  void Launch(const std::string& url, Log& log) override;

 private:
  void Reap();

  std::vector<int> running_;  ///< process ids of openers not yet collected
};

}  // namespace engine
