// The unlock by ad goes through the one waterfall every reward flow uses.
#include "game/frontend/NextLevelAds.h"

#include "game/ads/AdWaterfall.h"

namespace game {

void NextLevelAds::Describe(engine::TypeBuilder<NextLevelAds>& b) {
  b.Field("NextLvl", &NextLevelAds::NextLvl).Operation("NextLevelRewarded", &NextLevelAds::NextLevelRewarded);
}

void NextLevelAds::NextLevelRewarded() {
  engine::Ref<PlayScreen> menu = NextLvl;
  AdFlowActions actions;
  actions.reward = [menu] {
    if (PlayScreen* screen = menu.GetLive()) screen->UnlockOneLevel();
  };
  AdWaterfall::ShowAd(actions);
}

}  // namespace game
