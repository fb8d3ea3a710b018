// The skip offer's start and its ad through the waterfall.
#include "game/ads/SkipLevelAd.h"

#include "game/ads/AdWaterfall.h"

namespace game {

// Prepares the lose panel's skip offer and runs its ad. The first frame hides the notice and any
// offer without a level to take; a press hands AdWaterfall the notice's actions plus the skip as
// reward.
void SkipLevelAd::Describe(engine::TypeBuilder<SkipLevelAd>& b) {
  b.Field("NointernetAccess", &SkipLevelAd::NointernetAccess)
      .Field("SkipBtn", &SkipLevelAd::SkipBtn)
      .Field("skipAd", &SkipLevelAd::skipAd)
      .Operation("SkipAdRewarded", &SkipLevelAd::SkipAdRewarded);
}

void SkipLevelAd::OnFirstFrame() {
  NointernetAccess->Owner().SetActive(false);
  if (!SkipBtn->SkipTakesALevel()) skipAd->SetActive(false);
}

void SkipLevelAd::SkipAdRewarded() {
  AdFlowActions actions = NoticeActions(NointernetAccess, "Next Level Opened");
  // Set after NoticeActions, whose returned struct would otherwise replace it.
  actions.reward = WhileLive(*this, [](SkipLevelAd& self) { self.SkipBtn->SkipLevelReward(); });
  AdWaterfall::ShowAd(actions);
}

}  // namespace game
