// What the menu's first frame pays for its music: the synthesis on the frame itself, against
// taking the sound a worker made while the loading screen showed, in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/content/Sounds.h"

namespace {

constexpr int kRate = 44100;
/// seconds the loading screen shows before the menu: the app-open ad alone lasts longer
constexpr double kLoadingSeconds = 1.0;

void MenuMusicOnTheFirstFrame(benchmark::State& state) {
  const bool ahead = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine engine;
    auto& clips = engine.AddService(std::make_unique<engine::AudioClips>(engine.GetLog()));
    game::InstallSounds(engine);
    const engine::AudioClip music{std::string(game::kMenuMusicClip), game::kMenuMusicSeconds};
    if (ahead) {
      clips.MakeAhead(kRate);
      std::this_thread::sleep_for(std::chrono::duration<double>(kLoadingSeconds));
    }
    state.ResumeTiming();
    // Without a backend's rate nothing was made ahead: the sound is made here, as it was.
    auto sound = clips.MakeSound(music, kRate);
    benchmark::DoNotOptimize(sound);
  }
}
BENCHMARK(MenuMusicOnTheFirstFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
