// The garage's price tiers: the quads that coins buy, their keys, prices and texts, from the quad catalogue.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/QuadCatalogue.h"

namespace game {

struct GarageTier {
  /// garage index, also the value of "player"
  int index;
  /// the profile's ownership key: 1 once bought
  std::string_view key;
  /// coins
  int price;
  /// the price as the buy button shows it, e.g. "5,000"
  std::string priceLabel;
  /// what a failed buy shows, e.g. "Not Enough Coins! Buy in 5,000 coins"
  std::string shortMessage;
};

/// COINS in decimal digits with a comma between each group of three: 5000 → "5,000".
std::string CoinsLabel(int coins);

/// The tiers of CATALOGUE's quads 1..kQuadCount − 1, cheapest first; quad 0 is free and has no key.
std::vector<GarageTier> TiersOf(const QuadCatalogue& catalogue);

/// The tiers of the shipped catalogue, built at the first call.
std::span<const GarageTier> GarageTiers();

/// The highest tier COINS reach, or null below the cheapest price.
const GarageTier* TierReached(int coins);

/// The tier of garage INDEX 1..kQuadCount − 1, or null (quad 0, or an index outside the garage).
const GarageTier* TierOf(int index);

}  // namespace game
