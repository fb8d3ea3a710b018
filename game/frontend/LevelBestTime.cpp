// The card's best time from the profile.
#include "game/frontend/LevelBestTime.h"

#include "engine/core/Engine.h"
#include "game/profile/BestTimes.h"

namespace game {

void LevelBestTime::Describe(engine::TypeBuilder<LevelBestTime>& b) {
  b.Field("level", &LevelBestTime::level).Field("Best", &LevelBestTime::Best);
}

void LevelBestTime::OnEnabled() {
  const float best = BestTime(ProfileStore(GetStore()), level);
  Best->text = best > 0.0f ? "BEST " + TimeLabel(best) : "";
}

}  // namespace game
