// The five ad formats as one enumeration, with the words scripts and settings spell them by.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/services/ads/AdSdk.h"

namespace engine::ads {

/// The full-screen formats and the two banner sizes, in the order settings store them.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };
inline constexpr std::size_t kAdFormatCount = 5;
inline constexpr std::array<AdFormat, kAdFormatCount> kAdFormats = {
    AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner, AdFormat::MediumRectangle};

/// "interstitial", "rewarded", "appopen", "banner", "mrec"; constant, as ad unit ids spell it.
constexpr std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumRectangle: return "mrec";
  }
  return "?";
}
/// The format a word names, or none.
std::optional<AdFormat> ParseAdFormat(std::string_view word);

AdFormat ToAdFormat(FullScreenFormat format);
AdFormat ToAdFormat(BannerSize size);
/// The full-screen format, or none for the banner sizes.
std::optional<FullScreenFormat> ToFullScreenFormat(AdFormat format);

}  // namespace engine::ads
