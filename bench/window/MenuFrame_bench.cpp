// Whole window frames of the main menu and of its garage at the Medium preset, 1280x720: the
// front end's cost beside the level's (BM_WindowFrame). Run it on two cores:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/quadtrail_window_bench --benchmark_filter=Menu
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"

namespace {

/// The first run's notices closed; the garage opened when the case asks for it.
constexpr const char* kToMenu =
    "frames 30\ntap MainMenu/PrivacyPanel/AcceptBtn\nframes 10\ntap MainMenu/BonusPanel/CloseBtn\nframes 30\n";
// Appended directly to kToMenu, whose final newline keeps this tap on a line of its own.
constexpr const char* kToGarage = "tap MainMenu/Menu/GarageBtn\nframes 30\n";

// Boots the game on an empty profile, taps its way to the menu (range 0) or on to the garage
// (range 1), then times one host step per iteration. Set-up failures end in SkipWithError and a
// return before the timing loop.
void BM_MenuFrame(benchmark::State& state) {
  // The final 0 keeps a value already in the environment, so a driver named on the command line
  // wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-menu-bench";
  // A profile left by an earlier run would no longer be a first run, and the script taps notices
  // that belong to one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Engine engine(1);
  if (auto error = engine::InstallDesktopServices(engine, {folder, {}})) {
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
  game::StartGame(engine, "MainMenu");
  engine.GetService<engine::QualitySettings>()->SetQualityLevel(2);
  engine::ScenarioRunner runner;
  game::AddAllScenarioCommands(runner.Commands());
  const std::string text = std::string(kToMenu) + (state.range(0) ? kToGarage : "");
  auto script = engine::ParseScript(text, "menu bench", error);
  std::ostringstream log;
  engine::ScenarioContext context(*host, log);
  // The null test comes first because the run dereferences the script.
  if (!script || runner.Run(*script, context).ExitCode() != 0) {
    state.SkipWithError(("the menu script fails: " + error + log.str()).c_str());
    return;
  }
  std::vector<double> ms;
  double drawCalls = 0.0;
  const auto* backend = engine.GetService<engine::RenderBackend>();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Only the step sits between the clock readings; the draw-call lookup stays out of the sample.
    host->Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    drawCalls += backend->LastFrameStats().drawCalls;
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double share) {
    // Needs ms sorted. With 600 samples, 0.5 picks index 300 and 0.99 index 594; the min keeps a
    // share of 1 on the last element.
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(ms.size());
  std::filesystem::remove_all(folder);
}
// The fixed count gives both cases 600 samples, so their percentiles compare like for like.
BENCHMARK(BM_MenuFrame)->ArgNames({"garage"})->Args({0})->Args({1})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
