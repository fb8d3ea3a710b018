// A button's way to move between menu panels that no operation of the game opens.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Sits on its button: Switch hides `hide` and shows `show`, either may be unset.
class PanelSwitch : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "PanelSwitch";
  static void Describe(engine::TypeBuilder<PanelSwitch>& b);

  engine::Ref<engine::GameObject> hide;
  engine::Ref<engine::GameObject> show;

  void Switch();
};

}  // namespace game
