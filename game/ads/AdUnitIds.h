// The ad units and test devices the slots ask the ad network for: configuration, test values only.
#pragma once

#include <array>
#include <string_view>

namespace game {

// Seven distinct units in the network's 38-character format; a release build swaps in live ones.
inline constexpr std::string_view kInterstitialHighAdUnitId = "ca-app-pub-0000000000000000/0000000001";
inline constexpr std::string_view kInterstitialLowAdUnitId = "ca-app-pub-0000000000000000/0000000002";
inline constexpr std::string_view kRewardedHighAdUnitId = "ca-app-pub-0000000000000000/0000000003";
inline constexpr std::string_view kRewardedLowAdUnitId = "ca-app-pub-0000000000000000/0000000004";
inline constexpr std::string_view kBannerAdUnitId = "ca-app-pub-0000000000000000/0000000005";
inline constexpr std::string_view kMrecAdUnitId = "ca-app-pub-0000000000000000/0000000006";
inline constexpr std::string_view kAppOpenAdUnitId = "ca-app-pub-0000000000000000/0000000007";

/// Devices that always get test ads and the consent debug flow.
inline constexpr std::array<std::string_view, 1> kTestDeviceIds = {"00000000000000000000000000000000"};

}  // namespace game
