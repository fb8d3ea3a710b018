// The on-screen driving buttons every driving scene shows, wired to its input controller.
#pragma once

#include "engine/core/Engine.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// Builds the nine driving buttons on CANVAS, named after INPUT's fields, along the screen's
/// edges (throttle, reverse and brake at the right thumb, steering at the left, the light and
/// siren switches along the top).
void BuildDrivingButtons(engine::Engine& engine, engine::GameObject& canvas, JSInputController& input);

}  // namespace game
