// The building blocks of the game's synthesized sounds: seeded noise, tones, envelopes, levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace game {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Frames of SECONDS at RATE frames per second, at least one.
std::size_t FramesOf(double seconds, int rate);
/// The nearest frequency to HZ with a whole number of cycles in SECONDS, so a loop has no seam.
double LoopFrequency(double hz, double seconds);
/// The frequency of MIDI note MIDI (69 is A at 440 Hz).
double Hz(int midi);

/// A small, seeded noise source, so every run makes the same samples.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  /// -1..1
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

/// Scales SAMPLES so the loudest one sits at PEAK.
void Normalize(std::vector<float>& samples, float peak);
/// Fades the first and last few milliseconds so a one-shot starts and ends without a click.
void Edges(std::vector<float>& samples, int rate);
/// A bell partial: inharmonic ratios of a struck bar, each decaying at its own pace; T seconds
/// after the strike.
double Bell(double hz, double t);

}  // namespace game
