// What the autopilot and the level commands ask of a level: the active quad, its targets, volumes and ground.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Ray.h"
#include "game/Names.h"

namespace game {

class JsVehicleController;

/// The quad the player drives: the first enabled JsVehicleController on an active object; null when none.
JsVehicleController* ActiveQuad(const engine::Engine& engine);

/// World point at the middle of OBJECT's volume: its collider's centre, else its position.
glm::vec3 VolumeCentre(const engine::GameObject& object);
/// Metres: half the height of OBJECT's box or sphere collider along its own y; 0 without one.
float VolumeHalfHeight(const engine::GameObject& object);
/// POINT (world) lies inside OBJECT's box or sphere collider; false for other shapes or none.
bool InsideVolume(const engine::GameObject& object, glm::vec3 point);

/// The first solid collider that a ray meets, passing through every collider of IGNORED (an
/// object and its children, typically the quad) and every hit that SKIP, when given, passes over.
std::optional<engine::RaycastHit> RaycastPast(engine::Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, const engine::GameObject& ignored,
                                              const std::function<bool(const engine::RaycastHit&)>& skip = nullptr);

/// World y of the solid surface straight below POINT within DEPTH metres, skipping IGNORED.
std::optional<float> GroundBelow(engine::Engine& engine, glm::vec3 point, float depth,
                                 const engine::GameObject& ignored);

/// The quad's cargo box: its child tagged "box", else its child named "Cargo"; null when none.
engine::GameObject* CargoOf(const engine::GameObject& quad);

}  // namespace game
