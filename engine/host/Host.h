// What every host gives the loop: the platform step and the frame, frame pacing, the end of a run.
#pragma once

namespace engine {

class Engine;

/// One per run, made by main() over an engine whose services are installed and whose game is
/// registered and started. The headless host is one; the window host is another. Scripts and
/// tests step it frame by frame; an ordinary run hands it the loop with Run.
class Host {
 public:
  virtual ~Host() = default;

  /// Between frames: the platform's news (input, focus, a close request) goes into the engine,
  /// then one Engine::Tick runs. False, and no frame, once the run is over: the game quit, the
  /// platform closed, or a frame or time limit was reached.
  virtual bool Step() = 0;
  /// Steps until the run is over, paced as the host paces frames (headless: flat out, or to the
  /// wall clock).
  virtual void Run() = 0;

  virtual Engine& GetEngine() = 0;
  /// Frames that Step has run so far.
  virtual long FramesRun() const = 0;
  /// Seconds of unscaled time that one frame advances, as a script counts "wait S".
  virtual double FrameTime() const = 0;
};

}  // namespace engine
