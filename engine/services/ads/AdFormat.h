// The five ad formats as one table: the words scripts and settings spell them by, what kind of ad
// each is and what the test ads show of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/ads/AdSdk.h"

namespace engine::ads {

/// The full-screen formats and the two banner sizes, in the order settings store them.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };
inline constexpr std::size_t kAdFormatCount = 5;

/// What sets one format apart; a full-screen format has no banner size and the reverse.
struct AdFormatInfo {
  AdFormat format;
  /// "interstitial", "rewarded", "appopen", "banner", "mrec"; constant, as ad unit ids spell it
  std::string_view name;
  std::optional<FullScreenFormat> fullScreen;
  std::optional<BannerSize> bannerSize;
  /// watched to the end, the ad reports a reward
  bool rewards;
  /// what the test ads call it: "Interstitial", "Medium rectangle" ...
  std::string_view label;
  /// what an impression earns, in micros of USD; fixed so runs repeat (banners earn nothing)
  std::int64_t impressionMicros;
  /// density-independent pixels of a banner size; 0 for the full-screen formats
  int widthDp, heightDp;
};

inline constexpr std::array<AdFormatInfo, kAdFormatCount> kAdFormatTable = {{
    {AdFormat::Interstitial, "interstitial", FullScreenFormat::Interstitial, std::nullopt, false, "Interstitial", 4000,
     0, 0},
    {AdFormat::Rewarded, "rewarded", FullScreenFormat::Rewarded, std::nullopt, true, "Rewarded", 12000, 0, 0},
    {AdFormat::AppOpen, "appopen", FullScreenFormat::AppOpen, std::nullopt, false, "App open", 2500, 0, 0},
    {AdFormat::Banner, "banner", std::nullopt, BannerSize::Standard, false, "Banner", 0, 320, 50},
    {AdFormat::MediumRectangle, "mrec", std::nullopt, BannerSize::MediumRectangle, false, "Medium rectangle", 0, 300,
     250},
}};

/// Every format in table order, which is AdFormat's order.
inline constexpr std::array<AdFormat, kAdFormatCount> kAdFormats = [] {
  std::array<AdFormat, kAdFormatCount> formats{};
  for (std::size_t i = 0; i < kAdFormatCount; ++i) formats[i] = kAdFormatTable[i].format;
  return formats;
}();
static_assert(kAdFormats == std::array{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner,
                                       AdFormat::MediumRectangle},
              "the table is indexed by AdFormat");

constexpr const AdFormatInfo& InfoOf(AdFormat format) { return kAdFormatTable.at(static_cast<std::size_t>(format)); }

constexpr AdFormat ToAdFormat(FullScreenFormat format) {
  for (const AdFormatInfo& info : kAdFormatTable)
    if (info.fullScreen == format) return info.format;
  return AdFormat::Interstitial;
}
constexpr AdFormat ToAdFormat(BannerSize size) {
  for (const AdFormatInfo& info : kAdFormatTable)
    if (info.bannerSize == size) return info.format;
  return AdFormat::Banner;
}
constexpr const AdFormatInfo& InfoOf(FullScreenFormat format) { return InfoOf(ToAdFormat(format)); }
constexpr const AdFormatInfo& InfoOf(BannerSize size) { return InfoOf(ToAdFormat(size)); }

constexpr std::string_view AdFormatName(AdFormat format) { return InfoOf(format).name; }
/// The full-screen format, or none for the banner sizes.
constexpr std::optional<FullScreenFormat> ToFullScreenFormat(AdFormat format) { return InfoOf(format).fullScreen; }

/// The format a word names, or none.
std::optional<AdFormat> ParseAdFormat(std::string_view word);
/// The format words joined by ", " in table order, for messages: all of them, or FULLSCREENONLY
/// the full-screen ones ("interstitial, rewarded, appopen").
std::string AdFormatWords(bool fullScreenOnly = false);

}  // namespace engine::ads
