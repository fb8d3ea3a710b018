// Driving buttons from a table of fields and places.
#include "game/scenes/DrivingControls.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/vehicle/JSCustomButton.h"

namespace game {

void BuildDrivingButtons(engine::Engine& engine, engine::GameObject& canvas, JSInputController& input) {
  const struct {
    const char* name;
    engine::Ref<JSCustomButton>& field;
    glm::vec2 anchor;
    glm::vec2 offset;  /// reference pixels from the anchor
  } buttons[] = {
      {"accelerateButton", input.accelerateButton, {1, 0}, {-120, 200}},
      {"revButton", input.revButton, {1, 0}, {-120, 80}},
      {"leftButton", input.leftButton, {0, 0}, {100, 100}},
      {"rightButton", input.rightButton, {0, 0}, {240, 100}},
      {"brakeButton", input.brakeButton, {1, 0}, {-260, 80}},
      {"headLightsButton", input.headLightsButton, {1, 1}, {-80, -80}},
      {"sirenButton", input.sirenButton, {1, 1}, {-200, -80}},
      {"signalLightsButton", input.signalLightsButton, {1, 1}, {-320, -80}},
      {"extraLightsButton", input.extraLightsButton, {1, 1}, {-440, -80}},
  };
  for (const auto& b : buttons) {
    auto& o = engine.CreateObject(b.name, &canvas);
    o.AddComponent<engine::UiRect>(b.anchor, b.offset, glm::vec2(100.0f, 100.0f));
    o.AddComponent<engine::Image>();  // what the pointer hits and the player sees
    b.field = &o.AddComponent<JSCustomButton>();
  }
}

}  // namespace game
