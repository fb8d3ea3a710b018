// The garage's price tiers: the quads that coins buy, their keys, prices and texts.
#pragma once

#include <array>
#include <string_view>

#include "game/profile/ProfileStore.h"

namespace game {

struct GarageTier {
  /// garage index, also the value of "player"
  int index;
  std::string_view key;
  /// coins
  int price;
  std::string_view priceLabel;
  std::string_view shortMessage;
};

/// Quads 1..4, cheapest first; quad 0 is free and has no key.
inline constexpr std::array<GarageTier, 4> kGarageTiers{{
    {1, ProfileKeys::quad2, 5000, "5,000", "Not Enough Coins! Buy in 5,000 coins"},
    {2, ProfileKeys::quad3, 10000, "10,000", "Not Enough Coins! Buy in 10,000 coins"},
    {3, ProfileKeys::quad4, 15000, "15,000", "Not Enough Coins! Buy in 15,000 coins"},
    {4, ProfileKeys::quad5, 20000, "20,000", "Not Enough Coins! Buy in 20,000 coins"},
}};

/// The highest tier COINS reach, or null below the cheapest price.
inline const GarageTier* TierReached(int coins) {
  for (auto it = kGarageTiers.rbegin(); it != kGarageTiers.rend(); ++it)
    if (coins >= it->price) return &*it;
  return nullptr;
}

/// The tier of garage INDEX 1..4, or null (quad 0, or an index outside the garage).
inline const GarageTier* TierOf(int index) {
  return index >= 1 && index <= static_cast<int>(kGarageTiers.size()) ? &kGarageTiers[index - 1] : nullptr;
}

}  // namespace game
