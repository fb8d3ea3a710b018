// The game's seedable random source; separate streams for separate consumers.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

/// Draws are defined by this class, not by the standard library's distributions, so a seed
/// gives the same run with any compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  /// An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float in [min, max].
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value();

  /// The seed of the stream NAME derived from SEED: the ad network draws from its own stream,
  /// so the game's draws never change an ad's outcome and the other way round.
  static std::uint64_t StreamSeed(std::uint64_t seed, std::string_view name);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
