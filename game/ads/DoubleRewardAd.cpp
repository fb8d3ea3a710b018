// The 3500-coin reward through the waterfall, and its notice.
#include "game/ads/DoubleRewardAd.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ads/AdWaterfall.h"
#include "game/profile/ProfileStore.h"

namespace game {

// Pays 3500 coins as the waterfall's reward action, alongside notice actions that report the
// outcome in a text hidden at the first frame.
void DoubleRewardAd::Describe(engine::TypeBuilder<DoubleRewardAd>& b) {
  b.Field("NointernetAccess", &DoubleRewardAd::NointernetAccess)
      .Operation("CoinsRewarded", &DoubleRewardAd::CoinsRewarded);
}

void DoubleRewardAd::OnFirstFrame() { NointernetAccess->Owner().SetActive(false); }

void DoubleRewardAd::CoinsRewarded() {
  // The notice actions come first, since this line sets the whole struct: a reward stored earlier
  // would be lost.
  AdFlowActions actions = NoticeActions(NointernetAccess, "Reward Granted");
  actions.reward = WhileLive(*this, [](DoubleRewardAd& self) { AddCoins(ProfileStore(self.GetStore()), kCoins); });
  AdWaterfall::ShowAd(actions);
}

}  // namespace game
