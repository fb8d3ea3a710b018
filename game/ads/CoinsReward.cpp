// The thousand-coin reward through the waterfall.
#include "game/ads/CoinsReward.h"

#include <string>

#include "game/ads/AdWaterfall.h"
#include "game/profile/ProfileStore.h"

namespace game {

// Pays 1000 coins from a callback: the button's call only hands the waterfall a reward action,
// which adds the coins and writes the label when it runs.
void CoinsReward::Describe(engine::TypeBuilder<CoinsReward>& b) {
  b.Field("CoinsTxt", &CoinsReward::CoinsTxt).Operation("CoinsRewarded", &CoinsReward::CoinsRewarded);
}

void CoinsReward::CoinsRewarded() {
  AdFlowActions actions;
  actions.reward = WhileLive(*this, [](CoinsReward& self) {
    // AddCoins has to run first, as its result becomes the label's text.
    self.CoinsTxt->text = std::to_string(AddCoins(ProfileStore(self.GetStore()), kCoins));
  });
  AdWaterfall::ShowAd(actions);
}

}  // namespace game
