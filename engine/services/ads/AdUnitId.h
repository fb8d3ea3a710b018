// The simulated network's ad unit id format: "qt-sim-", the format word, the tier word, then
// '0' padding to 38 characters, e.g. "qt-sim-rewarded-high-00000000000000000".
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

/// Characters in every ad unit id, as in the SDK's own format.
inline constexpr std::size_t kAdUnitIdLength = 38;
inline constexpr std::string_view kAdUnitIdPrefix = "qt-sim-";

/// A format with two units (High and Low) names both; a format with one unit is Single.
enum class AdTier { Single, High, Low };

/// "single", "high", "low"
constexpr std::string_view AdTierName(AdTier tier) {
  switch (tier) {
    case AdTier::Single: return "single";
    case AdTier::High: return "high";
    case AdTier::Low: return "low";
  }
  return "?";
}

/// An id held by value, so that configuration keeps ids as compile-time constants.
struct AdUnitId {
  std::array<char, kAdUnitIdLength> chars{};
  constexpr std::string_view View() const { return {chars.data(), chars.size()}; }
};

/// The unit of FORMAT and TIER. Compile-time only, so words that outgrow the 38 characters fail
/// the build.
consteval AdUnitId MakeAdUnitId(AdFormat format, AdTier tier) {
  AdUnitId id;
  std::size_t at = 0;
  for (std::string_view part :
       {kAdUnitIdPrefix, AdFormatName(format), std::string_view("-"), AdTierName(tier), std::string_view("-")})
    for (char c : part) id.chars.at(at++) = c;
  while (at < kAdUnitIdLength) id.chars.at(at++) = '0';
  return id;
}

}  // namespace engine::ads
