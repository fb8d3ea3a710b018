// The configured ad units: seven distinct ids, each in the simulated network's format for its slot.
#include "game/ads/AdUnitIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using engine::ads::AdFormat;

// Pairs each configured id with the format its slot needs, then checks the prefix, the exact
// length and the uniqueness of the ids in one pass. The set collects the ids as views, so a
// duplicate shows up as a set smaller than the table.
TEST(AdUnitIds, SevenDistinctIdsInTheNetworksFormatEachNamingItsSlotsFormat) {
  const struct {
    std::string_view id;
    AdFormat format;
  } units[] = {
      {game::kInterstitialHighAdUnitId, AdFormat::Interstitial},
      {game::kInterstitialLowAdUnitId, AdFormat::Interstitial},
      {game::kRewardedHighAdUnitId, AdFormat::Rewarded},
      {game::kRewardedLowAdUnitId, AdFormat::Rewarded},
      {game::kBannerAdUnitId, AdFormat::Banner},
      {game::kMrecAdUnitId, AdFormat::MediumRectangle},
      {game::kAppOpenAdUnitId, AdFormat::AppOpen},
  };
  std::set<std::string_view> ids;
  for (const auto& unit : units) {
    // The closing hyphen belongs to the expected head, so a format name that merely begins with
    // the right one does not match.
    const std::string head = std::string(engine::ads::kAdUnitIdPrefix) + std::string(AdFormatName(unit.format)) + "-";
    EXPECT_TRUE(unit.id.starts_with(head)) << unit.id << " should begin " << head;
    EXPECT_EQ(unit.id.size(), engine::ads::kAdUnitIdLength) << unit.id;
    ids.insert(unit.id);
  }
  EXPECT_EQ(ids.size(), std::size(units));
}

}  // namespace
