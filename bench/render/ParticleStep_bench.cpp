// The particles' share of the CPU in a frame the window draws: a full snowfall box at a budget
// scale, stepped by one 60 Hz frame, as the snow free mode holds it (1600 flakes at full budget).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace {

/// state.range(0): budget in percent (25 Low, 50 Medium, 100 High).
void BM_SnowfallStep(benchmark::State& state) {
  engine::Engine engine;
  auto& snow = engine.CreateObject("Snow").AddComponent<engine::ParticleSystem>();
  snow.maxParticles = 1600;
  snow.followVolume = {16.0f, 10.0f, 16.0f};
  snow.startVelocity = {0.6f, -1.6f, 0.3f};
  const float budget = static_cast<float>(state.range(0)) / 100.0f;
  glm::vec3 camera{0.0f, 5.0f, 0.0f};
  snow.Simulate(1.0f / 60.0f, camera, budget);
  for (auto _ : state) {
    // The camera drives at 15 m/s, so flakes wrap every frame.
    camera.z += 0.25f;
    snow.Simulate(1.0f / 60.0f, camera, budget);
    benchmark::DoNotOptimize(snow.Particles().data());
  }
  state.counters["flakes"] = static_cast<double>(snow.Particles().size());
}
BENCHMARK(BM_SnowfallStep)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
