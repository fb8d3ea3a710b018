// The browser's link launcher: the link opens in a new tab, with no hold on the game's page.
#pragma once

#include "engine/services/url/UrlOpener.h"

namespace engine {

/// window.open(URL, "_blank", "noopener,noreferrer"): the new page cannot reach back into the
/// game's, and learns nothing of where it came from. A browser that blocks the pop-up is one
/// info line; the game goes on.
class BrowserTabLauncher final : public LinkLauncher {
 public:
  void Launch(const std::string& url, Log& log) override;
};

}  // namespace engine
