// Read from the profile each frame, so a buy or a select shows in the frame after it.
#include "game/scenes/GarageStatus.h"

#include "game/frontend/GarageTiers.h"
#include "game/profile/ProfileStore.h"

namespace game {

void GarageStatus::Describe(engine::TypeBuilder<GarageStatus>& b) {
  b.Field("garage", &GarageStatus::garage).Field("status", &GarageStatus::status);
}

void GarageStatus::OnFrame() {
  const int index = garage->selectedIndex;
  ProfileStore profile(GetStore());
  const GarageTier* tier = TierOf(index);
  if (index < 0 || index >= kQuadCount)
    status->text.clear();
  else if (profile.GetInt(ProfileKeys::player) == index)
    status->text = "SELECTED";
  else if (!tier || profile.GetInt(tier->key) == 1)
    status->text = "OWNED";
  else
    status->text = tier->priceLabel + " COINS";
}

}  // namespace game
