// The garage's tiers come from the catalogue's prices: the keys stay the profile's, the texts follow the numbers.
#include "game/frontend/GarageTiers.h"

#include <gtest/gtest.h>

#include "game/profile/ProfileStore.h"

namespace {

// The cases sit at the edges of the grouping: 999 takes no comma, 1000 is the first to need one,
// 1234567 needs two, and the minus sign of -5000 is not counted as a digit.
TEST(GarageTiers, CoinsAreWrittenWithACommaBetweenEachGroupOfThreeDigits) {
  const struct {
    int coins;
    const char* label;
  } cases[] = {{0, "0"},          {999, "999"},        {1000, "1,000"},        {5000, "5,000"},
               {20000, "20,000"}, {100000, "100,000"}, {1234567, "1,234,567"}, {-5000, "-5,000"}};
  for (const auto& c : cases) EXPECT_EQ(game::CoinsLabel(c.coins), c.label) << c.coins;
}

// Made-up prices show that the texts are worked out from the catalogue, while the keys depend only
// on a quad's place in it.
TEST(GarageTiers, ACataloguePriceGivesItsTierTheLabelAndTheShortBalanceMessage) {
  game::QuadCatalogue catalogue(game::kQuadCount);
  const int prices[] = {0, 2500, 7000, 12500, 1000000};
  for (int k = 0; k < game::kQuadCount; ++k) catalogue[static_cast<std::size_t>(k)].price = prices[k];
  const std::vector<game::GarageTier> tiers = game::TiersOf(catalogue);
  // Five quads give four tiers, as the first quad has none; tiers[0] therefore belongs to quad
  // index 1.
  ASSERT_EQ(tiers.size(), 4u);
  EXPECT_EQ(tiers[0].index, 1);
  EXPECT_EQ(tiers[0].key, ProfileKeys::quad2);
  EXPECT_EQ(tiers[0].priceLabel, "2,500");
  EXPECT_EQ(tiers[0].shortMessage, "Not Enough Coins! Buy in 2,500 coins");
  EXPECT_EQ(tiers[3].key, ProfileKeys::quad5);
  EXPECT_EQ(tiers[3].shortMessage, "Not Enough Coins! Buy in 1,000,000 coins");
}

TEST(GarageTiers, TheShippedTiersAreTheGaragesFourPricesAndTheirTexts) {
  const struct {
    std::string_view key;
    int price;
    const char* message;
  } expected[] = {{ProfileKeys::quad2, 5000, "Not Enough Coins! Buy in 5,000 coins"},
                  {ProfileKeys::quad3, 10000, "Not Enough Coins! Buy in 10,000 coins"},
                  {ProfileKeys::quad4, 15000, "Not Enough Coins! Buy in 15,000 coins"},
                  {ProfileKeys::quad5, 20000, "Not Enough Coins! Buy in 20,000 coins"}};
  ASSERT_EQ(game::GarageTiers().size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const game::GarageTier& tier = game::GarageTiers()[k];
    EXPECT_EQ(tier.index, static_cast<int>(k) + 1);
    EXPECT_EQ(tier.key, expected[k].key);
    EXPECT_EQ(tier.price, expected[k].price);
    EXPECT_EQ(tier.shortMessage, expected[k].message);
  }
  // The highest tier the balance reaches; an equal balance reaches it.
  EXPECT_EQ(game::TierReached(4999), nullptr);
  // Exactly 5000 reaches the first tier while 4999 reaches none. 19999 still falls short of 20000
  // and stays at tier 3, and any balance above the top price stays at tier 4.
  EXPECT_EQ(game::TierReached(5000)->index, 1);
  EXPECT_EQ(game::TierReached(19999)->index, 3);
  EXPECT_EQ(game::TierReached(60000)->index, 4);
  // TierOf is asked by quad index, not by position in the list: 0 is the quad without a tier, and
  // 5 is one past the last.
  EXPECT_EQ(game::TierOf(0), nullptr);
  EXPECT_EQ(game::TierOf(5), nullptr);
}

}  // namespace
