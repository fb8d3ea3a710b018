// Format words and conversions between the SDK's format types.
#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

std::optional<AdFormat> ParseAdFormat(std::string_view word) {
  for (AdFormat f : kAdFormats)
    if (AdFormatName(f) == word) return f;
  return std::nullopt;
}

AdFormat ToAdFormat(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial: return AdFormat::Interstitial;
    case FullScreenFormat::Rewarded: return AdFormat::Rewarded;
    case FullScreenFormat::AppOpen: return AdFormat::AppOpen;
  }
  return AdFormat::Interstitial;
}

AdFormat ToAdFormat(BannerSize size) {
  return size == BannerSize::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner;
}

std::optional<FullScreenFormat> ToFullScreenFormat(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return FullScreenFormat::Interstitial;
    case AdFormat::Rewarded: return FullScreenFormat::Rewarded;
    case AdFormat::AppOpen: return FullScreenFormat::AppOpen;
    case AdFormat::Banner:
    case AdFormat::MediumRectangle: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine::ads
