// The inert reward behaviour.
#include "game/ads/CoinAds.h"

namespace game {

void CoinAds::Describe(engine::TypeBuilder<CoinAds>& b) {
  b.Operation("ShowRewardedVideo", &CoinAds::ShowRewardedVideo);
}

void CoinAds::ShowRewardedVideo() {}

}  // namespace game
