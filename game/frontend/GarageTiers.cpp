// Prices and their texts come from the catalogue's numbers; the ownership keys are the profile's.
#include "game/frontend/GarageTiers.h"

#include <array>

#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

/// The profile's key for each quad that is bought, garage index 1 first.
constexpr std::array<std::string_view, kQuadCount - 1> kOwnershipKeys{ProfileKeys::quad2, ProfileKeys::quad3,
                                                                      ProfileKeys::quad4, ProfileKeys::quad5};
static_assert(StoredRanges::player.hi == kQuadCount - 1, "\"player\" indexes the garage");

}  // namespace

std::string CoinsLabel(int coins) {
  // Widened before the sign change, since the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(coins < 0 ? -static_cast<long long>(coins) : coins);
  std::string label = coins < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma precedes a digit when the digits left, itself included, are a multiple of three: in
    // 5000, at i = 1. Testing i > 0 keeps 500 from becoming ",500".
    if (i > 0 && (digits.size() - i) % 3 == 0) label += ',';
    label += digits[i];
  }
  return label;
}

std::vector<GarageTier> TiersOf(const QuadCatalogue& catalogue) {
  std::vector<GarageTier> tiers;
  // Stops at the shorter of the catalogue and the key list, so no tier lacks a key.
  for (std::size_t k = 1; k < catalogue.size() && k <= kOwnershipKeys.size(); ++k) {
    const int price = catalogue[k].price;
    tiers.push_back({static_cast<int>(k), kOwnershipKeys[k - 1], price, CoinsLabel(price),
                     "Not Enough Coins! Buy in " + CoinsLabel(price) + " coins"});
  }
  return tiers;
}

std::span<const GarageTier> GarageTiers() {
  // Built once and never changed, so pointers from TierReached and TierOf stay valid.
  static const std::vector<GarageTier> tiers = TiersOf(ShippedQuads());
  return tiers;
}

const GarageTier* TierReached(int coins) {
  const std::span<const GarageTier> tiers = GarageTiers();
  // Searching from the back finds the highest affordable tier only while prices rise with the
  // index.
  for (auto it = tiers.rbegin(); it != tiers.rend(); ++it)
    if (coins >= it->price) return &*it;
  return nullptr;
}

const GarageTier* TierOf(int index) {
  const std::span<const GarageTier> tiers = GarageTiers();
  // Tiers start at index 1 without gaps, so index 3 sits at position 2.
  return index >= 1 && index <= static_cast<int>(tiers.size()) ? &tiers[static_cast<std::size_t>(index - 1)] : nullptr;
}

}  // namespace game
