// Resolution requests and screenshot requests.
#include "engine/render/Screen.h"

#include <utility>

namespace engine {

bool Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) return false;
  size_ = {width, height};
  fullScreen_ = fullScreen;
  return true;
}

std::optional<std::string> Screen::RequestScreenshot(std::string path) {
  if (path.empty()) return std::string("a screenshot needs a file path");
  // Stored before the availability check, so a headless run gets the refusal while
  // PendingScreenshot still returns the path.
  pendingScreenshot_ = std::move(path);
  if (!screenshotsAvailable_) return std::string("screenshots are not available headless");
  return std::nullopt;
}

// A plain move would leave the optional engaged with a moved-from string; the exchange resets it,
// so a second call returns none.
std::optional<std::string> Screen::TakeScreenshotRequest() { return std::exchange(pendingScreenshot_, std::nullopt); }

}  // namespace engine
