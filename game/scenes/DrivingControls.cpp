// Driving buttons from a table of fields and places.
#include "game/scenes/DrivingControls.h"

#include "game/scenes/UiKit.h"
#include "game/vehicle/JSCustomButton.h"

namespace game {

void BuildDrivingButtons(engine::Engine& engine, engine::GameObject& canvas, JSInputController& input) {
  // Thumb-sized pedals and steering in the bottom corners; the switches, smaller, along the top
  // right, clear of the countdown in the middle and of the pause button in the corner.
  constexpr glm::vec2 kPedal{140.0f, 140.0f};
  constexpr glm::vec2 kSwitch{80.0f, 80.0f};
  const struct {
    const char* name;
    engine::Ref<JSCustomButton>& field;
    ui::Place place;
  } buttons[] = {
      {"accelerateButton", input.accelerateButton, {ui::kBottomRight, {-110, 270}, kPedal}},
      {"revButton", input.revButton, {ui::kBottomRight, {-110, 110}, kPedal}},
      {"brakeButton", input.brakeButton, {ui::kBottomRight, {-270, 110}, kPedal}},
      {"leftButton", input.leftButton, {ui::kBottomLeft, {110, 110}, kPedal}},
      {"rightButton", input.rightButton, {ui::kBottomLeft, {270, 110}, kPedal}},
      {"headLightsButton", input.headLightsButton, {ui::kTopRight, {-170, -55}, kSwitch}},
      {"sirenButton", input.sirenButton, {ui::kTopRight, {-270, -55}, kSwitch}},
      {"signalLightsButton", input.signalLightsButton, {ui::kTopRight, {-370, -55}, kSwitch}},
      {"extraLightsButton", input.extraLightsButton, {ui::kTopRight, {-470, -55}, kSwitch}},
  };
  for (const auto& b : buttons)
    b.field = &ui::Panel(engine, canvas, b.name, b.place, ui::kButtonColour).AddComponent<JSCustomButton>();
}

}  // namespace game
