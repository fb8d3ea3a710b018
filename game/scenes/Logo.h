// The game's drawn logo: snowy peaks over a trail, a wheel, and the name in two colours.
#pragma once

#include "engine/core/Engine.h"
#include "game/scenes/UiKit.h"

namespace game::ui {

/// reference pixels the logo is laid out in; PLACE's size stretches nothing but the box it stands in
inline constexpr glm::vec2 kLogoSize{660.0f, 190.0f};

/// Builds the logo as "Logo" under PARENT at PLACE (its size is kLogoSize): every part a flat
/// shape or a label that never takes the pointer.
engine::GameObject& BuildLogo(engine::Engine& engine, engine::GameObject& parent, Place place);

}  // namespace game::ui
