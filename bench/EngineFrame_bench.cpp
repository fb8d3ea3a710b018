// Cost of one engine frame: empty, and with many behaviours stepping each frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "BenchSpinner";
  static void Describe(engine::TypeBuilder<Spinner>& b) { b.Operation("Tick", &Spinner::Tick); }
  void Tick() { ++ticks; }

 protected:
  void OnFrame() override { GetTransform().Rotate({0.0f, 10.0f * static_cast<float>(GetTime().DeltaTime()), 0.0f}); }
  void OnPhysicsStep() override { ++ticks; }

 private:
  int ticks = 0;
};

void EmptyFrame(benchmark::State& state) {
  engine::Engine e(1);
  e.GetScenes().Register("Empty", [](engine::Engine&) {});
  e.StartScene("Empty");
  for (auto _ : state) e.Tick(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

void FrameWithBehaviours(benchmark::State& state) {
  engine::Engine e(1);
  const auto count = state.range(0);
  e.GetScenes().Register("Many", [count](engine::Engine& engine) {
    for (int64_t i = 0; i < count; ++i) {
      auto& o = engine.CreateObject("Spinner");
      o.AddComponent<Spinner>();
      // Half switched off: a level scene builds most of its objects off and they must cost little.
      o.SetActive(i % 2 == 0);
    }
  });
  e.StartScene("Many");
  for (auto _ : state) e.Tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithBehaviours)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
