// The screen the game draws on: its size in pixels, full screen or windowed, and screenshots.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// pixels
struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

/// An engine service (see InstallRenderState). The game reads and requests; the host reports
/// what the display is. Headless runs take every request at once. The window host compares its
/// window with this state in its platform step and resizes to match, and writes back what the
/// player does to the window (a drag, a full-screen key), so the state is always what is shown.
class Screen {
 public:
  /// pixels the game draws at, > 0
  int Width() const { return size_.width; }
  int Height() const { return size_.height; }
  bool FullScreen() const { return fullScreen_; }
  /// The display's mode: the game's own size in full screen, the desktop's in a window.
  Resolution CurrentResolution() const { return fullScreen_ ? size_ : display_; }

  /// Both sides must be at least 1 pixel; otherwise nothing changes and it returns false.
  bool SetResolution(int width, int height, bool fullScreen);
  /// Host only: the desktop's size in pixels, both sides >= 1 (1920 x 1080 headless).
  void SetDisplayResolution(Resolution display) { display_ = display; }

  /// Asks for a PNG of the next frame the window host draws (step 7), written to PATH.
  /// Returns none when the request is taken, else why not: an empty path, or a run without a
  /// window ("screenshots are not available headless"). A request is recorded either way
  /// (the latest replaces an earlier one not yet taken), except one without a path.
  std::optional<std::string> RequestScreenshot(std::string path);
  /// The path of the request not yet taken, if any.
  const std::optional<std::string>& PendingScreenshot() const { return pendingScreenshot_; }
  /// Host only: hands over the pending request, clearing it.
  std::optional<std::string> TakeScreenshotRequest();
  /// Host only: a window host that can capture frames says so before the first frame.
  void SetScreenshotsAvailable(bool available) { screenshotsAvailable_ = available; }

 private:
  Resolution size_{1280, 720};
  Resolution display_{1920, 1080};
  bool fullScreen_ = false;
  bool screenshotsAvailable_ = false;
  std::optional<std::string> pendingScreenshot_;
};

}  // namespace engine
