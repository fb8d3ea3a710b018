// Headless loop; real-time pacing sleeps to an absolute schedule so frames never drift.
#include "engine/host/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// Drives the engine in frames of fixed length until a limit or a quit. Both limits become one
// frame count and the smaller wins: 2 seconds at 1/60 is 120 frames, so a frame limit of 100 ends
// the run first. Run just repeats Step, sleeping between frames in real time.
HeadlessHost::HeadlessHost(Engine& engine, HeadlessOptions options) : engine_(engine), options_(options) {
  if (options_.frames) limit_ = *options_.frames;
  if (options_.seconds) {
    long fromSeconds = std::lround(*options_.seconds / options_.frameTime);
    limit_ = limit_ ? std::min(*limit_, fromSeconds) : fromSeconds;
  }
}

bool HeadlessHost::Step() {
  if (quit_ || (limit_ && framesRun_ >= *limit_)) return false;
  engine_.Tick(options_.frameTime);
  UpdateAudio(engine_);
  ++framesRun_;
  // Checked after the tick, so the quitting frame still counts and returns true; the next Step
  // returns false.
  if (engine_.GetDevice().QuitRequested()) {
    quit_ = true;
    engine_.GetLog().Info("The game quit; the run ends.");
  }
  return true;
}

void HeadlessHost::Run() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (Step()) {
    if (options_.realTime)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(options_.frameTime * framesRun_)));
  }
}

}  // namespace engine
