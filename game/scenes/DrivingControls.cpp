// Driving buttons from a table of fields and places.
#include "game/scenes/DrivingControls.h"

#include "game/scenes/UiKit.h"
#include "game/vehicle/DrivingButtonsShown.h"
#include "game/vehicle/JSCustomButton.h"

namespace game {

void BuildDrivingButtons(engine::Engine& engine, engine::GameObject& canvas, JSInputController& input) {
  // Thumb-sized pedals and steering in the bottom corners; the switches, smaller, in a block at
  // the top right, clear of the banner across the top centre and of the pause button in the corner.
  constexpr glm::vec2 kPedal{140.0f, 140.0f};
  constexpr glm::vec2 kSwitch{80.0f, 80.0f};
  const struct {
    const char* name;
    engine::Ref<JSCustomButton>& field;
    ui::Place place;
    const char* caption;
    float fontSize;
  } buttons[] = {
      {"accelerateButton", input.accelerateButton, {ui::kBottomRight, {-110, 270}, kPedal}, "GAS", 34},
      {"revButton", input.revButton, {ui::kBottomRight, {-110, 110}, kPedal}, "REV", 34},
      {"brakeButton", input.brakeButton, {ui::kBottomRight, {-270, 110}, kPedal}, "BRAKE", 30},
      {"leftButton", input.leftButton, {ui::kBottomLeft, {110, 110}, kPedal}, "\u2190", 72},
      {"rightButton", input.rightButton, {ui::kBottomLeft, {270, 110}, kPedal}, "\u2192", 72},
      {"headLightsButton", input.headLightsButton, {ui::kTopRight, {-170, -55}, kSwitch}, "LIGHT", 18},
      {"sirenButton", input.sirenButton, {ui::kTopRight, {-270, -55}, kSwitch}, "SIREN", 18},
      {"signalLightsButton", input.signalLightsButton, {ui::kTopRight, {-170, -145}, kSwitch}, "SIGNAL", 17},
      {"extraLightsButton", input.extraLightsButton, {ui::kTopRight, {-270, -145}, kSwitch}, "EXTRA", 18},
  };
  // Half see-through, so the track stays visible under the thumbs.
  constexpr glm::vec4 kDrivingColour{ui::kButtonColour.x, ui::kButtonColour.y, ui::kButtonColour.z, 0.6f};
  auto& shown = canvas.AddComponent<DrivingButtonsShown>();
  for (const auto& b : buttons) {
    auto& panel = ui::Panel(engine, canvas, b.name, b.place, kDrivingColour);
    ui::Label(engine, panel, "Text", {ui::kCentre, {0, 0}, b.place.size}, b.caption, b.fontSize);
    b.field = &panel.AddComponent<JSCustomButton>();
    shown.buttons.push_back(&panel);
  }
}

}  // namespace game
