// Resident memory over a long run: one game plays level after level, and the growth per level
// after the first fifty (caches warm, the rings of the log and of the ad network's record full)
// is what stays behind each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/level/HeadlessSetup.h"
#include "game/profile/ProfileStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// levels played before the first reading, so that one-time allocations and the rings filling are behind it
constexpr int kWarmUpLevels = 50;
/// frames a level may take before the run counts it as stuck (five minutes of game time)
constexpr long kLevelFrames = 300 * 60;

double ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void ManyLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::filesystem::path folder = bench_support::ScratchFolder();
    {
      engine::Engine engine{1};
      if (auto failed = bench_support::InstallHeadlessGame(engine, folder)) {
        state.SkipWithError(failed->c_str());
        break;
      }
      double warm = 0.0;
      for (int n = 0; n < levels; ++n) {
        // The first five levels in turn: short ones, so many fit in a run.
        ProfileStore(engine.GetStore()).SetInt(ProfileKeys::LevelNumber, 1 + n % 5);
        if (n == 0)
          game::StartGame(engine, game::kLevelScene);
        else
          engine.GetScenes().Load(game::kLevelScene);
        engine.Tick(kFrame);
        for (long f = 0; f < kLevelFrames && engine.GetScenes().ActiveScene() == game::kLevelScene; ++f)
          engine.Tick(kFrame);
        if (n + 1 == kWarmUpLevels) warm = ResidentKb();
      }
      const double last = ResidentKb();
      state.counters["rss_kb"] = last;
      state.counters["kb_per_level"] = (last - warm) / static_cast<double>(levels - kWarmUpLevels);
      state.counters["log_lines_kept"] = static_cast<double>(engine.GetLog().Lines().size());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}
BENCHMARK(ManyLevels)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
