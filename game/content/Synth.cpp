// Shared synthesis steps of the game's sounds.
#include "game/content/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

// Rounds to the nearest frame; the minimum of one keeps buffers sized from it from being empty.
std::size_t FramesOf(double seconds, int rate) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * rate)));
}

// 55 Hz over 0.99 s is 54.45 cycles, rounded to 54, giving about 54.55 Hz. SECONDS must be above
// 0.
double LoopFrequency(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is, since scaling it would divide by zero.
  if (loudest > 0.0f)
    for (float& s : samples) s *= peak / loudest;
}

void Edges(std::vector<float>& samples, int rate) {
  // Five milliseconds, 240 frames at 48000, capped at half the clip so the two fades never
  // overlap.
  const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(rate / 200));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

double Bell(double hz, double t) {
  // Each row is frequency ratio, level and decay per second; higher partials start quieter and die
  // sooner.
  static constexpr std::array<std::array<double, 3>, 4> kPartials{
      {{1.0, 1.0, 3.0}, {2.76, 0.5, 6.0}, {5.4, 0.25, 10.0}, {8.93, 0.12, 16.0}}};
  double s = 0.0;
  for (const auto& [ratio, level, decay] : kPartials)
    s += level * std::sin(kTwoPi * hz * ratio * t) * std::exp(-decay * t);
  return s;
}

}  // namespace game
