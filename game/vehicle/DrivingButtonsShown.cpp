// Shows or hides the driving buttons by the input device in use.
#include "game/vehicle/DrivingButtonsShown.h"

#include "engine/input/Input.h"
#include "game/vehicle/JSCustomButton.h"

namespace game {

void DrivingButtonsShown::Describe(engine::TypeBuilder<DrivingButtonsShown>& b) {
  b.Field("buttons", &DrivingButtonsShown::buttons);
}

void DrivingButtonsShown::OnFrame() {
  const bool shown = !GetInput().GamepadInUse();
  for (const engine::Ref<engine::GameObject>& ref : buttons) {
    engine::GameObject* button = ref.GetLive();
    if (!button || button->ActiveSelf() == shown) continue;
    if (auto* custom = button->GetComponent<JSCustomButton>(); custom && !shown) custom->OnPointerUp();
    button->SetActive(shown);
  }
}

}  // namespace game
