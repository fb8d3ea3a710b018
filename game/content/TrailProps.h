// What stands beside a trail: marker posts, hay bales and barrels, solid to a quad that leaves the track.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "game/content/LevelData.h"
#include "game/content/TrailLine.h"

namespace game {

enum class PropKind { Post, Bale, Barrel };

struct Prop {
  PropKind kind;
  glm::vec2 centre;  ///< metres, world x and z of its foot
  float yaw = 0.0f;  ///< degrees about y, 0 = its length along +z
};

/// metres between two props along the line
inline constexpr float kPropSpacing = 12.0f;
/// metres from the start, every checkpoint and the finish within which nothing stands: a quad
/// turns wide there
inline constexpr float kPropClearOfGates = 12.0f;

/// Props beside LINE, every kPropSpacing metres on alternate sides just outside LOOK's verges,
/// none within kPropClearOfGates of the start or a stop, none nearer the line than its verge
/// (where a bend brings another stretch of it close), none in a rock or tree of either
/// environment. The same list for the same line on every machine.
std::vector<Prop> PlaceProps(const TrailLine& line, const TrailLook& look);

/// Metres: half the width of PROP's footprint across, the most it reaches from its centre in plan.
float PropReach(PropKind kind);

/// Builds "Props" under PARENT: a child per prop, named after its kind, standing on the ground as
/// a light body with its box collider and its kind's shared mesh.
engine::GameObject& BuildProps(engine::Engine& engine, engine::GameObject& parent, const std::vector<Prop>& props);

}  // namespace game
