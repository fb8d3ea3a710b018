// What the particles cost: the snow free mode at the Medium preset (quality level 2), 1280x720,
// the quad driving off with the throttle held. Whole window frames with every effect on and then
// off (in separate runs, and in neighbouring frames), and the particle pass alone (step, sort,
// upload, draw, to glFinish) with the four wheels' dust kept playing as in a long slide. Run it
// on two cores:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/bench/quadtrail_window_bench --benchmark_filter=Snow
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/DesktopServices.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/ParticlePass.h"
#include "game/GameModule.h"
#include "game/Names.h"
#include "game/profile/ProfileStore.h"

namespace {

/// frames left to settle (the intro, shader compiles, the snowfall filling) before timing
constexpr int kWarmUp = 60;

/// The snow free mode in a window, the throttle held, past its warm-up; null after a skip.
std::unique_ptr<engine::WindowHost> OpenSnow(benchmark::State& state, engine::Engine& engine,
                                             const std::filesystem::path& folder) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (auto error = engine::InstallDesktopServices(engine, {folder, {}})) {
    state.SkipWithError(error->c_str());
    return nullptr;
  }
  game::RegisterGame(engine);
  std::string error;
  auto host = engine::WindowHost::Create(engine, {1280, 720, false, 1L << 40, std::nullopt, folder.string()}, error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  ProfileStore(engine.GetStore()).SetInt(ProfileKeys::Modes, 2);
  ProfileStore(engine.GetStore()).SetInt(ProfileKeys::LevelNumber, 0);
  game::StartGame(engine, std::string(game::kLevelScene));
  engine.GetService<engine::QualitySettings>()->SetQualityLevel(2);
  engine.GetInput().SetKey("W", true);
  for (int i = 0; i < kWarmUp; ++i) host->Step();
  return host;
}

/// The SHARE (0..1) quantile of MS, sorted in place.
double At(std::vector<double>& ms, double share) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
}

/// state.range(0): 1 with particles, 0 with every effect switched off after the warm-up.
void BM_WindowFrameMediumSnowParticles(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-snow-bench";
  engine::Engine engine(1);
  auto host = OpenSnow(state, engine, folder);
  if (!host) return;
  if (state.range(0) == 0) {
    // Copied: switching an effect off takes it out of the registry being walked.
    const std::vector<engine::ParticleSystem*> effects = engine::RenderRegistryOf(engine).particles.Items();
    for (engine::ParticleSystem* effect : effects) effect->SetEnabled(false);
  }

  std::vector<double> ms;
  double drawCalls = 0.0, particles = 0.0;
  const auto* backend = engine.GetService<engine::RenderBackend>();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host->Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    drawCalls += backend->LastFrameStats().drawCalls;
    for (const engine::ParticleSystem* effect : engine::RenderRegistryOf(engine).particles.Items())
      particles += static_cast<double>(effect->Particles().size());
  }
  state.counters["median_ms"] = At(ms, 0.5);
  state.counters["p99_ms"] = At(ms, 0.99);
  state.counters["draw_calls"] = drawCalls / static_cast<double>(ms.size());
  state.counters["particles"] = particles / static_cast<double>(ms.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameMediumSnowParticles)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);

/// Whole frames in pairs, the snowfall switched on for the first and off for the second: on
/// a shared machine the difference of neighbouring frames cancels most of the drift that
/// separate runs suffer. The flakes refill at once when switched on, so each "on" frame draws
/// the full Medium snowfall.
void BM_WindowFrameSnowfallOnOffPairs(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-pairs-bench";
  engine::Engine engine(1);
  auto host = OpenSnow(state, engine, folder);
  if (!host) return;
  engine::GameObject* snow = engine.FindByPath("World/SnowParticle");
  auto* flakes = snow ? snow->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!flakes) {
    state.SkipWithError("no snowfall in the snow free mode");
    return;
  }
  std::vector<double> on, off, difference;
  auto timed = [&] {
    const auto start = std::chrono::steady_clock::now();
    host->Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    flakes->SetEnabled(true);
    on.push_back(timed());
    flakes->SetEnabled(false);
    off.push_back(timed());
    difference.push_back(on.back() - off.back());
  }
  state.counters["on_median_ms"] = At(on, 0.5);
  state.counters["off_median_ms"] = At(off, 0.5);
  state.counters["difference_median_ms"] = At(difference, 0.5);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameSnowfallOnOffPairs)->Iterations(300)->Unit(benchmark::kMillisecond);

/// The pass on its own, after each whole frame: a second pass of our own, so the clock it
/// carries steps the effects once more per frame (dust lives half as long as in play).
/// state.range(0): percent of the snowfall kept. On Mesa's llvmpipe a draw flushed to glFinish
/// has a fixed price of its own (a frame pays it once, at the swap): the run with 1% of the
/// flakes measures it, and the flakes' own cost is the difference.
void BM_ParticlePassMediumSnowWithDust(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quadtrail-pass-bench";
  engine::Engine engine(1);
  auto host = OpenSnow(state, engine, folder);
  if (!host) return;
  if (engine::GameObject* snow = engine.FindByPath("World/SnowParticle")) {
    auto* flakes = snow->GetComponent<engine::ParticleSystem>();
    flakes->maxParticles = static_cast<int>(flakes->maxParticles * state.range(0) / 100);
  }
  std::string error;
  auto pass = engine::gl::ParticlePass::Create(error);
  const engine::Camera* camera = engine::TopCamera(engine);
  if (!pass || !camera) {
    state.SkipWithError(pass ? "no camera renders" : error.c_str());
    return;
  }
  std::vector<double> ms;
  double particles = 0.0;
  for (auto _ : state) {
    host->Step();
    // The controller stops the dust once the tyres grip: played again, it shows a long slide.
    for (engine::ParticleSystem* effect : engine::RenderRegistryOf(engine).particles.Items()) effect->Play();
    engine::gl::ParticleView view;
    view.view = camera->ViewMatrix();
    view.viewProj = camera->ProjectionMatrix({1280.0f, 720.0f}) * view.view;
    view.cameraPos = camera->GetTransform().Position();
    view.fog = {1.0f, 0.0f, 200.0f, 600.0f};
    engine::RenderStats stats;
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    pass->Draw(engine, view, stats);
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    for (const engine::ParticleSystem* effect : engine::RenderRegistryOf(engine).particles.Items())
      particles += static_cast<double>(effect->Particles().size());
  }
  state.counters["median_ms"] = At(ms, 0.5);
  state.counters["p99_ms"] = At(ms, 0.99);
  state.counters["particles"] = particles / static_cast<double>(ms.size());
  pass.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ParticlePassMediumSnowWithDust)->Arg(100)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
