// Level queries over the engine's objects, colliders and ray casts.
#include "game/level/LevelQueries.h"

#include <cmath>
#include <variant>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

// Reads a level's geometry afresh on each call and stores nothing. The volume functions share this
// collider lookup and understand box and sphere shapes. The ground query is a downward
// RaycastPast, which carries a ray on past hits its caller does not want.
const engine::Collider* VolumeCollider(const engine::GameObject& object) {
  return object.GetComponent<engine::Collider>();
}

}  // namespace

JsVehicleController* ActiveQuad(const engine::Engine& engine) {
  return engine.FindFirstObjectOfType<JsVehicleController>();
}

glm::vec3 VolumeCentre(const engine::GameObject& object) {
  const engine::Collider* c = VolumeCollider(object);
  return object.GetTransform().TransformPoint(c ? c->Settings().center : glm::vec3(0.0f));
}

float VolumeHalfHeight(const engine::GameObject& object) {
  const engine::Collider* c = VolumeCollider(object);
  if (!c) return 0.0f;
  // Only the object's own y scale counts: a box 2 high at scale 1.5 gives 1.5.
  const float scale = object.GetTransform().LocalScale().y;
  if (const auto* box = std::get_if<engine::BoxShape>(&c->Shape())) return box->size.y * 0.5f * scale;
  if (const auto* sphere = std::get_if<engine::SphereShape>(&c->Shape())) return sphere->radius * scale;
  return 0.0f;
}

bool InsideVolume(const engine::GameObject& object, glm::vec3 point) {
  const engine::Collider* c = VolumeCollider(object);
  if (!c) return false;
  // In local space the object's rotation and scale are already undone, so the shape's unscaled
  // sizes apply. A point exactly on the surface counts as inside.
  const glm::vec3 local = object.GetTransform().InverseTransformPoint(point) - c->Settings().center;
  if (const auto* box = std::get_if<engine::BoxShape>(&c->Shape()))
    return std::fabs(local.x) <= box->size.x * 0.5f && std::fabs(local.y) <= box->size.y * 0.5f &&
           std::fabs(local.z) <= box->size.z * 0.5f;
  if (const auto* sphere = std::get_if<engine::SphereShape>(&c->Shape())) return glm::length(local) <= sphere->radius;
  return false;
}

std::optional<engine::RaycastHit> RaycastPast(engine::Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, const engine::GameObject& ignored,
                                              const std::function<bool(const engine::RaycastHit&)>& skip) {
  auto& world = engine::PhysicsWorld::Of(engine);
  // DIRECTION may have any length but zero; unit length keeps the distances below in metres.
  const glm::vec3 unit = glm::normalize(direction);
  const engine::GameObject* const leftOut[] = {&ignored};
  float travelled = 0.0f;
  // The world passes through IGNORED itself; a ray crosses the ground a few times at most.
  for (int i = 0; i < 16 && travelled < maxDistance; ++i) {
    auto hit =
        world.Raycast(origin + unit * travelled, unit, maxDistance - travelled, engine::kAllLayers, false, leftOut);
    if (!hit) return std::nullopt;
    // The world measures from the restarted origin. With a hit skipped at 2 m, the next ray starts
    // at 2.01, and a hit 3 m further on reports 5.01.
    hit->distance += travelled;
    if (!(skip && skip(*hit))) return hit;
    // The extra centimetre keeps the next ray from meeting the same surface again.
    travelled = hit->distance + 0.01f;
  }
  // Sixteen skipped hits or a used-up range count as a miss.
  return std::nullopt;
}

std::optional<float> GroundBelow(engine::Engine& engine, glm::vec3 point, float depth,
                                 const engine::GameObject& ignored) {
  auto hit = RaycastPast(engine, point, {0.0f, -1.0f, 0.0f}, depth, ignored);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

engine::GameObject* CargoOf(const engine::GameObject& quad) {
  // The tag wins over the name, and a tagged child that is not live is passed over.
  for (engine::GameObject* child : quad.Children())
    if (child->IsLive() && child->Tag() == kCargoTag) return child;
  return quad.FindChild("Cargo");
}

}  // namespace game
