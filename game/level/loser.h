// Loses the level when the cargo box falls out of the volume that holds it.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {
class Collider;
}

namespace game {

/// Sits on the quad's "CargoVolume" trigger; the cargo box is tagged "box". A cargo that falls
/// after the level has its outcome changes nothing.
class loser : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "loser";
  static void Describe(engine::TypeBuilder<loser>& b);

  /// failure message, switched on and turned red when the cargo is lost
  engine::Ref<engine::Text> Winfailtxt;
  /// the cargo loss has been triggered
  bool Ads = false;

  /// 2 s after the box left: "Ending" at once, with no ad and no loading screen.
  void Lose();

 protected:
  void OnTriggerLeave(engine::Collider& other) override;
};

}  // namespace game
