// The ad units and test devices the slots ask the ad network for: configuration, test values only.
#pragma once

#include <array>
#include <string_view>

#include "engine/services/ads/AdUnitId.h"

namespace game {
namespace ad_units {

using engine::ads::AdFormat;
using engine::ads::AdTier;
using engine::ads::MakeAdUnitId;

inline constexpr engine::ads::AdUnitId kInterstitialHigh = MakeAdUnitId(AdFormat::Interstitial, AdTier::High);
inline constexpr engine::ads::AdUnitId kInterstitialLow = MakeAdUnitId(AdFormat::Interstitial, AdTier::Low);
inline constexpr engine::ads::AdUnitId kRewardedHigh = MakeAdUnitId(AdFormat::Rewarded, AdTier::High);
inline constexpr engine::ads::AdUnitId kRewardedLow = MakeAdUnitId(AdFormat::Rewarded, AdTier::Low);
inline constexpr engine::ads::AdUnitId kBanner = MakeAdUnitId(AdFormat::Banner, AdTier::Single);
inline constexpr engine::ads::AdUnitId kMrec = MakeAdUnitId(AdFormat::MediumRectangle, AdTier::Single);
inline constexpr engine::ads::AdUnitId kAppOpen = MakeAdUnitId(AdFormat::AppOpen, AdTier::Single);

}  // namespace ad_units

// Seven distinct units in the simulated network's format; a release build swaps in live ones.
inline constexpr std::string_view kInterstitialHighAdUnitId = ad_units::kInterstitialHigh.View();
inline constexpr std::string_view kInterstitialLowAdUnitId = ad_units::kInterstitialLow.View();
inline constexpr std::string_view kRewardedHighAdUnitId = ad_units::kRewardedHigh.View();
inline constexpr std::string_view kRewardedLowAdUnitId = ad_units::kRewardedLow.View();
inline constexpr std::string_view kBannerAdUnitId = ad_units::kBanner.View();
inline constexpr std::string_view kMrecAdUnitId = ad_units::kMrec.View();
inline constexpr std::string_view kAppOpenAdUnitId = ad_units::kAppOpen.View();

/// What a rewarded unit pays for an ad watched to the end, as the network's settings of the
/// unit say; the rewarded slot only writes it to the log.
inline constexpr double kRewardedAdRewardAmount = 10;
inline constexpr std::string_view kRewardedAdRewardType = "coins";

/// Devices that always get test ads and the consent debug flow.
inline constexpr std::array<std::string_view, 1> kTestDeviceIds = {"00000000000000000000000000000000"};

}  // namespace game
