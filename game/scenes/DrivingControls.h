// The on-screen driving buttons every driving scene shows, wired to its input controller.
#pragma once

#include "engine/core/Engine.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// Builds the nine driving buttons on CANVAS, named after INPUT's fields, along the screen's
/// edges (throttle, reverse and brake at the right thumb, steering at the left, the light and
/// siren switches in a block at the top right). They leave the top-left corner free for the
/// scene (a caption, a countdown, a camera button), the top centre for the banner ad, about 400
/// reference pixels wide, and the top-right corner for a pause button 90 reference pixels
/// square. They step aside while a gamepad is in use.
void BuildDrivingButtons(engine::Engine& engine, engine::GameObject& canvas, JSInputController& input);

}  // namespace game
