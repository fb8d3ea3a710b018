// The simulated network's ad unit id format: prefix, format and tier words, padding to 38.
#include "engine/services/ads/AdUnitId.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>

namespace {

using engine::ads::AdFormat;
using engine::ads::AdTier;
using engine::ads::MakeAdUnitId;

/// Every format with every tier, fifteen ids.
consteval std::array<engine::ads::AdUnitId, engine::ads::kAdFormatCount * 3> AllUnits() {
  std::array<engine::ads::AdUnitId, engine::ads::kAdFormatCount * 3> out{};
  std::size_t i = 0;
  for (AdFormat format : engine::ads::kAdFormats)
    for (AdTier tier : {AdTier::Single, AdTier::High, AdTier::Low}) out[i++] = MakeAdUnitId(format, tier);
  return out;
}

TEST(AdUnitId, SpellsFormatAndTierAfterThePrefixAndPadsWithZeros) {
  constexpr auto kRewardedHigh = MakeAdUnitId(AdFormat::Rewarded, AdTier::High);
  constexpr auto kMrec = MakeAdUnitId(AdFormat::MediumRectangle, AdTier::Single);
  EXPECT_EQ(kRewardedHigh.View(), "qt-sim-rewarded-high-00000000000000000");
  EXPECT_EQ(kMrec.View(), "qt-sim-mrec-single-0000000000000000000");

  // The longest words still fit, and no two units of any format and tier share an id.
  constexpr auto kAll = AllUnits();
  std::set<std::string> ids;
  for (const auto& id : kAll) {
    EXPECT_TRUE(id.View().starts_with(engine::ads::kAdUnitIdPrefix)) << id.View();
    EXPECT_EQ(id.View().find('\0'), std::string_view::npos) << "unfilled characters in " << std::string(id.View());
    ids.insert(std::string(id.View()));
  }
  EXPECT_EQ(ids.size(), kAll.size());
}

}  // namespace
