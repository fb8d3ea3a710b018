// The browser host: the page's canvas with a WebGL 2 context, its events fed into the engine's
// input and screen, one frame per animation frame of the browser.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/Host.h"

namespace engine {

struct PageOptions {
  std::string canvas = "#canvas";  ///< CSS selector of the canvas drawn into
  /// device pixels per CSS pixel at most: a phone's 3× screen costs nine times a 1× one to fill
  double maxPixelRatio = 2.0;
  /// true: a person plays the page and answers the simulated consent forms and rating dialog
  bool attended = true;
};

/// Made by the page's main in place of the desktop's window. Frames come from the browser
/// (emscripten_set_main_loop on requestAnimationFrame): Run returns at once, and no frame
/// blocks. While the page stands in portrait no frame runs (the page says "Turn your phone").
class TestAdOverlay;

class PageHost final : public Host {
 public:
  /// Fails, with ERROR set, when the canvas has no WebGL 2 or the renderer cannot start.
  static std::unique_ptr<PageHost> Create(Engine& engine, const PageOptions& options, std::string& error);
  ~PageHost() override;

  /// The frame time a script's "wait" counts: 1/60 s, the pace animation frames aim at.
  double FrameTime() const override { return 1.0 / 60.0; }
  /// Hands the frames to the browser and returns: the page's main returns after it.
  void Run() override;
  /// Called at the end of every frame, after it is drawn (the page writes its profile back then).
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  /// The simulated network's test ads drawn over the game; null with another ad SDK.
  const TestAdOverlay* TestAds() const;

 private:
  struct Platform;
  PageHost(Engine& engine, const PageOptions& options);
  /// The canvas's size, the gamepads and this frame's touches into the engine, one Engine::Tick
  /// of the wall-clock time since the last frame, the frame drawn.
  void RunFrame() override;
  /// One animation frame: a frame unless the page stands in portrait; the loop ends with the run.
  static void AnimationFrame(void* host);
  void MatchScreen();

  PageOptions options_;
  std::unique_ptr<Platform> platform_;
  std::function<void()> afterFrame_;
};

}  // namespace engine
