// The nine on-screen driving buttons wired into an input controller, for tests that press them.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Engine.h"
#include "game/vehicle/JSCustomButton.h"
#include "game/vehicle/JSInputController.h"

namespace test_support {

/// In the order of the controller's fields: accelerate, rev, left, right, brake, then the
/// head lights, siren, signal lights and extra lights toggles.
using DrivingButtons = std::array<game::JSCustomButton*, 9>;

/// Makes the buttons as children of INPUT's object, each named after the field it fills.
inline DrivingButtons AddDrivingButtons(engine::Engine& engine, game::JSInputController& input) {
  using Field = engine::Ref<game::JSCustomButton> game::JSInputController::*;
  static constexpr struct {
    const char* name;
    Field field;
  } kButtons[] = {
      {"accelerateButton", &game::JSInputController::accelerateButton},
      {"revButton", &game::JSInputController::revButton},
      {"leftButton", &game::JSInputController::leftButton},
      {"rightButton", &game::JSInputController::rightButton},
      {"brakeButton", &game::JSInputController::brakeButton},
      {"headLightsButton", &game::JSInputController::headLightsButton},
      {"sirenButton", &game::JSInputController::sirenButton},
      {"signalLightsButton", &game::JSInputController::signalLightsButton},
      {"extraLightsButton", &game::JSInputController::extraLightsButton},
  };
  static_assert(std::size(kButtons) == std::tuple_size_v<DrivingButtons>);
  DrivingButtons buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = &engine.CreateObject(kButtons[i].name, &input.Owner()).AddComponent<game::JSCustomButton>();
    input.*kButtons[i].field = buttons[i];
  }
  return buttons;
}

}  // namespace test_support
