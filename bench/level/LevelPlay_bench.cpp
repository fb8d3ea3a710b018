// What a level costs headless: one frame of the level scene with the autopilot driving, and a
// whole level played from its start to the win.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/level/HeadlessSetup.h"
#include "game/profile/ProfileStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A headless game as main() makes one, in a folder of its own that it removes.
struct HeadlessGame {
  explicit HeadlessGame(int levelNumber, bool autopilot = true) : folder(bench_support::ScratchFolder()) {
    if (auto failed = bench_support::InstallHeadlessGame(engine, folder, autopilot)) {
      std::fprintf(stderr, "LevelPlay_bench: %s\n", failed->c_str());
      std::exit(2);
    }
    ProfileStore(engine.GetStore()).SetInt(ProfileKeys::LevelNumber, levelNumber);
    game::StartGame(engine, game::kLevelScene);
  }
  ~HeadlessGame() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  bool Playing() { return engine.GetScenes().ActiveScene() == game::kLevelScene; }

  std::filesystem::path folder;
  engine::Engine engine{1};
};

void LevelFrame(benchmark::State& state) {
  HeadlessGame game(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game.engine.Tick(kFrame);
    if (!game.Playing()) {
      state.SkipWithError("the level ended before the benchmark did");
      break;
    }
  }
}
BENCHMARK(LevelFrame)->Arg(10)->Arg(20)->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// The game alone: a frame of the level with nobody at the keys, so only the scene's own cost counts.
void GameAloneFrame(benchmark::State& state) {
  HeadlessGame game(static_cast<int>(state.range(0)), false);
  for (auto _ : state) game.engine.Tick(kFrame);
}
BENCHMARK(GameAloneFrame)->Arg(1)->Arg(10)->Arg(20)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void WholeLevel(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    long frames = 0;
    while (game.Playing() && frames < 300 * 60) {
      game.engine.Tick(kFrame);
      ++frames;
    }
    state.counters["game_seconds"] = static_cast<double>(frames) * kFrame;
  }
}
BENCHMARK(WholeLevel)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
