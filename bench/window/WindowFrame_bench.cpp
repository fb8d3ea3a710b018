// Whole window frames (input, game tick, drawing, swap) of the level scene at each quality preset
// the settings offer (1 Low, 2 Medium, 3 High), 1280x720, on the open world (three levels' gates
// at once on the mountain), on a snow level (more trees, falling snow) and on the last level (the
// longest trail, with the most props beside it); and of the main menu and its garage over their
// 3D set at Medium; with the process's resident memory in each. Run it on two cores:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/quadtrail_window_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"
#include "game/Names.h"

namespace {

/// frames left to settle (the intro, shader compiles, first terrain upload) before timing
constexpr int kWarmUp = 60;

/// The player's start: the instructions closed and the throttle held, so the timed frames are
/// the quad driving off with the view sweeping over new ground.
constexpr const char* kDriveOff = "tap Canvas/InstructionPanel/OkButton\nkey down W\nframes 30\n";

/// A window on SCENE at the preset QUALITY, past its warm-up and then SCRIPT's lines, with its
/// profile in FOLDER (LEVEL its "LevelNumber"); null after a skip.
std::unique_ptr<engine::WindowHost> Open(benchmark::State& state, engine::Engine& engine,
                                         const std::filesystem::path& folder, std::string_view scene, int quality,
                                         int level, const std::string& script) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (auto error = engine::InstallDesktopServices(engine, {folder, {}})) {
    state.SkipWithError(error->c_str());
    return nullptr;
  }
  game::RegisterGame(engine);
  engine.GetStore().SetInt("LevelNumber", level);
  std::string error;
  auto host = engine::WindowHost::Create(engine, {1280, 720, false, 1L << 40, std::nullopt, folder.string()}, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  game::StartGame(engine, scene);
  engine.GetService<engine::QualitySettings>()->SetQualityLevel(quality);
  for (int i = 0; i < kWarmUp; ++i) host->Step();
  engine::ScenarioRunner runner;
  game::AddAllScenarioCommands(runner.Commands());
  auto parsed = engine::ParseScript(script, "window bench", error);
  std::ostringstream log;
  engine::ScenarioContext context(*host, log);
  if (!parsed || runner.Run(*parsed, context).ExitCode() != 0) {
    state.SkipWithError(("the set-up script fails: " + error + log.str()).c_str());
    return nullptr;
  }
  return host;
}

/// Megabytes of the process resident now, from the kernel's page counts.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0.0, resident = 0.0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Times every frame of the benchmark's loop on HOST and sets the counters.
void TimeFrames(benchmark::State& state, engine::Engine& engine, engine::WindowHost& host) {
  std::vector<double> ms;
  double drawCalls = 0.0, triangles = 0.0;
  // All the process's threads (the rasteriser's too): the work a frame takes, which other
  // programs on the same cores do not inflate the way they inflate the wall-clock figures.
  std::timespec cpuStart{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  const auto* backend = engine.GetService<engine::RenderBackend>();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const engine::RenderStats stats = backend->LastFrameStats();
    drawCalls += stats.drawCalls;
    triangles += static_cast<double>(stats.triangles);
  }
  std::timespec cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  const double cpuMs = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 +
                       static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-6;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double share) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  // The worst frame: a stall the percentiles hide, such as a rasteriser draining a queue of frames.
  state.counters["max_ms"] = ms.back();
  state.counters["all_threads_cpu_ms"] = cpuMs / static_cast<double>(ms.size());
  state.counters["draw_calls"] = drawCalls / static_cast<double>(ms.size());
  state.counters["triangles"] = triangles / static_cast<double>(ms.size());
  // Resident memory after the timed frames, and the process's peak so far: run one case alone
  // for its own peak.
  state.counters["rss_mb"] = ResidentMegabytes();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WindowFrame(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-window-bench";
  engine::Engine engine(1);
  auto host = Open(state, engine, folder, game::kLevelScene, static_cast<int>(state.range(0)),
                   static_cast<int>(state.range(1)), kDriveOff);
  if (!host) return;
  TimeFrames(state, engine, *host);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"quality", "level"})
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({2, 2})
    ->Args({2, 20})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

/// The first run's notices closed; the garage opened when the case asks for it.
constexpr const char* kToMenu =
    "tap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 30\n";
constexpr const char* kToGarage = "tap MainMenu/Menu/GarageBtn\nframes 30\n";

/// The main menu over its 3D set (0), or its garage with the quad on its stand (1), at Medium.
void BM_MenuFrame(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-menu-bench";
  engine::Engine engine(1);
  auto host = Open(state, engine, folder, "MainMenu", 2, 1, std::string(kToMenu) + (state.range(0) ? kToGarage : ""));
  if (!host) return;
  TimeFrames(state, engine, *host);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MenuFrame)->ArgNames({"garage"})->Args({0})->Args({1})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
