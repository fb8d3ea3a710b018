// The headless host: the game loop with no window, at a fixed frame time, deterministic per seed.
#pragma once

#include <optional>

#include "engine/host/Host.h"

namespace engine {

/// Initialised so that a host names only the options it has: {.frames = 3}.
struct HeadlessOptions {
  double frameTime = 1.0 / 60.0;       ///< seconds of unscaled time per frame
  std::optional<long> frames = {};     ///< stop after this many frames
  std::optional<double> seconds = {};  ///< or after this much unscaled time
  bool realTime = false;               ///< sleep so that frames follow the wall clock
};

/// No platform: input comes only from scripts and the autopilot, and every frame is FRAMETIME long.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(Engine& engine, HeadlessOptions options);

  /// Runs frames until a limit is reached or the game quits; with neither, until the process is stopped.
  void Run() override;
  double FrameTime() const override { return options_.frameTime; }

 private:
  void RunFrame() override;

  HeadlessOptions options_;
};

}  // namespace engine
