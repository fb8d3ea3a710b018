// A quad to look at: its catalogue entry's meshes where the driven quad carries them, with no
// body, wheels, sounds or lights of its own (the garage's stand, the menu's trail).
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "game/content/QuadCatalogue.h"

namespace game {

/// Builds QUAD as the object NAME under PARENT, standing on the parent's origin facing +z, at
/// rest as BuildQuad's quad stands on flat ground: bodywork and rider, wheels, handlebars with
/// the forearms on the grips, and the crate on the rack. Call during a scene build or between frames.
engine::GameObject& BuildQuadModel(engine::Engine& engine, const QuadEntry& quad, std::string name,
                                   engine::GameObject* parent);

/// Multiplies every colour drawn on MODEL (a quad model) by TINT: white shows it as built, grey darkens it.
void TintQuadModel(engine::GameObject& model, glm::vec4 tint);

}  // namespace game
