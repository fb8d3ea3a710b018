// The window host: an SDL2 window with an OpenGL 3.3 core context, its events fed into the
// engine's input and screen, frames paced by vsync.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/host/Host.h"

namespace engine {

struct WindowOptions {
  int width = 1280;  ///< pixels of the window's client area at start
  int height = 720;
  bool fullScreen = false;
  std::optional<long> frames;             ///< stop after this many frames
  std::optional<std::string> screenshot;  ///< PNG written after the last frame of `frames`
  std::string dataFolder;                 ///< where F12 writes its screenshots
  /// true: every frame advances FrameTime whatever the wall clock did (scripts, captures,
  /// tests), so a run is the same on a slow machine as on a fast one; also with `frames`
  bool fixedFrameTime = false;
  /// true: a person sits at the window and answers the simulated consent forms and the store's
  /// rating dialog; false (autopilot, scripts): the simulated user does, as headless
  bool attended = true;
};

/// Made by main() in place of the headless host. Create fails (no display, no GL 3.3, no font)
/// with one line, and the caller may fall back to the headless host.
class WindowHost final : public Host {
 public:
  /// Why no window can be seen here, or none when one can: SDL has no video driver that works,
  /// or it fell back to its "offscreen" driver without SDL_VIDEODRIVER asking for it (over SSH,
  /// in a container), which would run an invisible window. Valid before any window is made.
  static std::optional<std::string> NoDisplay();
  /// Fails, with ERROR set, for the reasons NoDisplay gives and when no window or GL 3.3 opens.
  static std::unique_ptr<WindowHost> Create(Engine& engine, const WindowOptions& options, std::string& error);
  ~WindowHost() override;

  /// The frame time a script's "wait" counts: 1/60 s, the pace vsync aims at.
  double FrameTime() const override { return 1.0 / 60.0; }

 private:
  struct Platform;
  WindowHost(Engine& engine, const WindowOptions& options);
  /// Events into Input and Screen, one Engine::Tick of the wall-clock time since the last
  /// frame, the frame drawn (the render hook, step 7) and shown.
  void RunFrame() override;
  /// The platform step's part that is the window's: SDL's events, one handler per kind.
  void PumpEvents();
  void MatchScreen();
  void Render();

  WindowOptions options_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace engine
