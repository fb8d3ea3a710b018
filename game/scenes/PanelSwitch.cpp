// Hides one panel and shows another.
#include "game/scenes/PanelSwitch.h"

namespace game {

// Swaps two menu panels: either reference may be unset, and Switch skips one that has no live
// object.
void PanelSwitch::Describe(engine::TypeBuilder<PanelSwitch>& b) {
  b.Field("hide", &PanelSwitch::hide, engine::FieldUse::Optional)
      .Field("show", &PanelSwitch::show, engine::FieldUse::Optional)
      .Operation("Switch", &PanelSwitch::Switch);
}

void PanelSwitch::Switch() {
  // Hiding comes first, so an object set as both ends active.
  if (auto* o = hide.GetLive()) o->SetActive(false);
  if (auto* o = show.GetLive()) o->SetActive(true);
}

}  // namespace game
