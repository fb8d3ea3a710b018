// How far a chase camera may stand from its pivot, clear of what lies between them.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

/// Metres from PIVOT towards WANTED that a ball of RADIUS metres travels before it would touch a
/// solid collider, less a small skin (Bullet finds an edge only to a few centimetres); the whole
/// way when nothing stands in it. IGNORE and everything beneath it (the quad followed, its cargo)
/// never stop the ball. Valid whenever the physics world may be queried.
float ClearDistance(engine::Engine& engine, glm::vec3 pivot, glm::vec3 wanted, float radius,
                    const engine::GameObject* ignore);

/// The metres a camera stays drawn in from its wanted place, given that it was PULL last step and
/// must be at least WANTEDPULL now: at once when more is needed, else easing back towards
/// WANTEDPULL with a time constant of EASETIME seconds over DT seconds.
float EasePull(float pull, float wantedPull, float easeTime, float dt);

}  // namespace game
