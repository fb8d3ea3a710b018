// The inert doubling behaviour.
#include "game/ads/DoubleCoins.h"

namespace game {

// Registers a field and an operation whose body is empty; the first frame sets i to 1 again.
void DoubleCoins::Describe(engine::TypeBuilder<DoubleCoins>& b) {
  b.Field("i", &DoubleCoins::i).Operation("ShowRewardedVideo", &DoubleCoins::ShowRewardedVideo);
}

void DoubleCoins::OnFirstFrame() { i = 1; }

void DoubleCoins::ShowRewardedVideo() {}

}  // namespace game
