// Puts the quad the player chose in the garage at the level's start.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Its own object marks the start position and heading. Works in its creation step only, so
/// the chosen quad is on before any object's first frame.
class SpawnTruck : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "SpawnTruck";
  static void Describe(engine::TypeBuilder<SpawnTruck>& b);

  /// the five quads, switched off by the scene, indexed by the profile's "player" (0..4; a value
  /// outside spawns quad 0)
  std::vector<engine::Ref<engine::GameObject>> Truck;

 protected:
  void OnCreated() override;
};

}  // namespace game
