// The shapes that mark the way: checkpoint rings, the finish arch and the pointer arrow.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/MeshShapes.h"

namespace game {

/// A checkpoint's gate for a trigger box of EXTENTS (metres, centred on its object): a ring and
/// one four fifths its size inside it, in the box's xy plane, as wide as the box is (or tall, if
/// less) and standing so the rings' tops meet the box's, the box reaching below the ground. The
/// rings take fewer facets from four and sixteen of their diameters away. White: the material
/// colours them. Drawn turned to face the camera, it reads as a gate from any side.
std::shared_ptr<const engine::MeshData> CheckpointRings(glm::vec3 extents);

/// The finish for a trigger box of EXTENTS: two posts at its sides and a bar across its top. White.
std::shared_ptr<const engine::MeshData> FinishArch(glm::vec3 extents);

/// The pointer: a flat arrow 0.8 m long along +z, its head in front, 8 cm thick. White.
std::shared_ptr<const engine::MeshData> PointerArrow();

}  // namespace game
