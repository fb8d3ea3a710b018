// Rays and ray-cast hits, in world space.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Collider;

/// Every layer: the mask ray casts use unless told otherwise.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct Ray {
  glm::vec3 origin{0.0f};                 ///< metres, world
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit, world
};

/// The first collider a ray, or a swept sphere, meets.
struct RaycastHit {
  Collider* collider = nullptr;  ///< the collider hit (its Owner() is the object)
  glm::vec3 point{0.0f};         ///< metres, world; for a sphere, where it touches
  glm::vec3 normal{0.0f};        ///< unit, world, facing the ray's origin side
  /// metres from the ray's origin; for a sphere, how far its centre travels before it touches
  float distance = 0.0f;
};

}  // namespace engine
