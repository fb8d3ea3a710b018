// The whole unattended run headless, as `--headless --autopilot` plays it from launch: the menu
// pilot taps through the menus and ads, the autopilot drives levels 1 to 20, the game quits.
// Its figures: game seconds per second of the run (times real time) and the cost of a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/level/HeadlessSetup.h"
#include "game/Names.h"
#include "game/autopilot/MenuPilot.h"
#include "game/content/LevelData.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// frames the run may take before it counts as stuck: an hour of game time
constexpr long kMostFrames = 3600L * 60L;

void WholeAutopilotRun(benchmark::State& state) {
  for (auto _ : state) {
    const std::filesystem::path folder = bench_support::ScratchFolder();
    long frames = 0;
    double seconds = 0.0;
    {
      engine::Engine engine{1};
      if (auto failed = bench_support::InstallHeadlessGame(engine, folder)) {
        state.SkipWithError(failed->c_str());
        break;
      }
      std::ostringstream lines;
      engine.AddService(std::make_unique<game::MenuPilot>(engine, lines));
      game::MenuPilot& pilot = *game::MenuPilot::Find(engine);
      engine.AddPlatformHook([&pilot] { pilot.Step(); });
      pilot.SetOn(true);
      game::StartGame(engine, game::kLaunchScene);
      const auto start = std::chrono::steady_clock::now();
      while (!engine.RunOver() && frames < kMostFrames) {
        engine.Tick(kFrame);
        ++frames;
      }
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (pilot.History().size() < static_cast<std::size_t>(game::kLevelCount)) {
        state.SkipWithError("the run ended before level 20 was won");
        break;
      }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["times_real_time"] = static_cast<double>(frames) * kFrame / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}
BENCHMARK(WholeAutopilotRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
