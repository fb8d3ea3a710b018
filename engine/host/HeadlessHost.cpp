// Headless loop; real-time pacing sleeps to an absolute schedule so frames never drift.
#include "engine/host/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {
namespace {

/// The first limit OPTIONS reach, in frames: their frame count, or their seconds in frames.
std::optional<long> FrameLimit(const HeadlessOptions& options) {
  std::optional<long> limit = options.frames;
  if (options.seconds) {
    const long fromSeconds = std::lround(*options.seconds / options.frameTime);
    limit = limit ? std::min(*limit, fromSeconds) : fromSeconds;
  }
  return limit;
}

}  // namespace

HeadlessHost::HeadlessHost(Engine& engine, HeadlessOptions options)
    : Host(engine, FrameLimit(options)), options_(options) {}

void HeadlessHost::RunFrame() { engine_.Tick(options_.frameTime); }

void HeadlessHost::Run() {
  if (!options_.realTime) return Host::Run();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (Step())
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options_.frameTime * FramesRun())));
}

}  // namespace engine
