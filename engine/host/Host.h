// What every host gives the loop: the platform's part of a frame, frame pacing, the end of a run.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Engine;

/// One per run, made by main() over an engine whose services are installed and whose game is
/// registered and started. The headless host is one; the window host is another. Scripts and
/// tests step it frame by frame; an ordinary run hands it the loop with Run. What follows a
/// frame (the audio update, the quit and the frame limit) is the engine's post-frame step, so a
/// host gives only its platform's part (RunFrame) and its pacing.
class Host {
 public:
  virtual ~Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Between frames: runs one frame (RunFrame). False, and no frame, once the run is over
  /// (Engine::RunOver: the game quit, the platform closed, or the frame limit was reached).
  bool Step();
  /// Steps until the run is over, paced as the host paces frames (by default, flat out).
  virtual void Run();

  Engine& GetEngine() { return engine_; }
  /// Frames that Step has run so far; inside RunFrame, after its Engine::Tick, the frame running counts.
  long FramesRun() const;
  /// Seconds of unscaled time that one frame advances, as a script counts "wait S".
  virtual double FrameTime() const = 0;

 protected:
  /// FRAMES: the run's frame limit from the host's options, counted from now (none: no limit).
  Host(Engine& engine, std::optional<long> frames);

  /// One frame of the platform: its news (input, focus, a close request) into the engine, exactly
  /// one Engine::Tick, then what the platform does with the drawn frame.
  virtual void RunFrame() = 0;

  Engine& engine_;

 private:
  /// the engine's frame count when the host was made
  std::uint64_t firstFrame_;
};

}  // namespace engine
