// Whole window frames (input, game tick, drawing, swap) of the level scene at the Medium quality
// preset, 1280x720, on the open world, the level with the most on screen. Run it on two cores:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/quadtrail_window_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/Services.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "game/GameModule.h"
#include "game/Names.h"

namespace {

/// frames left to settle (the intro, shader compiles, first terrain upload) before timing
constexpr int kWarmUp = 60;

void BM_WindowFrameMediumOpenWorld(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-window-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Engine engine(1);
  if (auto error = engine::InstallServices(engine, {folder, {}})) {
    state.SkipWithError(error->c_str());
    return;
  }
  game::RegisterGame(engine);
  std::string error;
  auto host = engine::WindowHost::Create(engine, {1280, 720, false, 1L << 40, std::nullopt, folder.string()}, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::StartGame(engine, std::string(game::kLevelScene));
  engine.GetService<engine::QualitySettings>()->SetQualityLevel(1);
  for (int i = 0; i < kWarmUp; ++i) host->Step();

  std::vector<double> ms;
  double drawCalls = 0.0, triangles = 0.0;
  const auto* backend = engine.GetService<engine::RenderBackend>();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host->Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const engine::RenderStats stats = backend->LastFrameStats();
    drawCalls += stats.drawCalls;
    triangles += static_cast<double>(stats.triangles);
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double share) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(ms.size());
  state.counters["triangles"] = triangles / static_cast<double>(ms.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameMediumOpenWorld)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
