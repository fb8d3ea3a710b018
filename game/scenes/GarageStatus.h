// What the garage says of the quad on show beside its model: SELECTED, OWNED, or its price.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuScreen.h"

namespace game {

/// Sits on the garage panel, so it follows the quad on show while the garage is open: the quad
/// the level spawns reads "SELECTED", another owned one "OWNED", a locked one its price in coins.
class GarageStatus : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "GarageStatus";
  static void Describe(engine::TypeBuilder<GarageStatus>& b);

  /// Scene: required
  engine::Ref<MenuScreen> garage;
  /// Scene: required; the label it writes
  engine::Ref<engine::Text> status;

 protected:
  void OnFrame() override;
};

}  // namespace game
