// A ball swept from the camera's pivot to its wanted place, and the easing of the pull it asks for.
#include "game/vehicle/ChaseClearance.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {

/// metres kept between the ball and what it met, above Bullet's slack at edges
constexpr float kSkin = 0.05f;

}  // namespace

float ClearDistance(engine::Engine& engine, glm::vec3 pivot, glm::vec3 wanted, float radius,
                    const engine::GameObject* ignore) {
  const glm::vec3 way = wanted - pivot;
  const float length = glm::length(way);
  const auto hit = engine::PhysicsWorld::Of(engine).SphereCast(pivot, way, radius, length + kSkin, ignore);
  if (!hit) return length;
  return std::clamp(hit->distance - kSkin, 0.0f, length);
}

float EasePull(float pull, float wantedPull, float easeTime, float dt) {
  if (wantedPull >= pull) return wantedPull;
  const float k = easeTime > 0.0f ? 1.0f - std::exp(-dt / easeTime) : 1.0f;
  return pull + (wantedPull - pull) * k;
}

}  // namespace game
