// Makes one drivable quad object from its tuning: body, wheels, meshes, dust, sounds, controller and cargo.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/content/QuadTuning.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {

/// What the scene and tests reach on a built quad; every pointer is set.
struct BuiltQuad {
  engine::GameObject* root = nullptr;
  JsVehicleController* vehicle = nullptr;
  /// the box on the rack: a body of its own, so it can be thrown off
  engine::GameObject* cargo = nullptr;
  /// the trigger volume over the railed rack, riding with the body
  engine::Collider* cargoVolume = nullptr;
};

/// Builds the quad NAME under PARENT (a root when null), its chassis centre at the parent's
/// origin, facing +z. Call during a scene build or between frames. Clips come from the
/// AudioClips service when installed; without it the sources stay silent.
BuiltQuad BuildQuad(engine::Engine& engine, const QuadTuning& tuning, std::string name,
                    engine::GameObject* parent = nullptr);

}  // namespace game
