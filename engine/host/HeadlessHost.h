// The headless host: the game loop with no window, at a fixed frame time, deterministic per seed.
#pragma once

#include <optional>

namespace engine {

class Engine;

struct HeadlessOptions {
  double frameTime = 1.0 / 60.0;  // seconds of unscaled time per frame
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // or after this much unscaled time
  bool realTime = false;          // sleep so that frames follow the wall clock
};

class HeadlessHost {
 public:
  HeadlessHost(Engine& engine, HeadlessOptions options);

  /// Runs one frame; false (and no frame) once a limit is reached or the game has quit.
  bool Step();
  /// Runs frames until a limit is reached; with no limit, until the process is stopped.
  void Run();
  long FramesRun() const { return framesRun_; }

 private:
  Engine& engine_;
  HeadlessOptions options_;
  std::optional<long> limit_;
  long framesRun_ = 0;
  bool quit_ = false;
};

}  // namespace engine
