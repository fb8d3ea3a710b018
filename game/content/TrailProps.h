// What stands beside a trail: posts, bales, barrels, fences, logs, rock walls, signs at bends and trees lining the way.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "game/content/LevelData.h"
#include "game/content/PropPlan.h"
#include "game/content/TrailFeatures.h"
#include "game/content/TrailLine.h"

namespace game {

struct Prop {
  PropKind kind;
  glm::vec2 centre;  ///< metres, world x and z of its foot
  float yaw = 0.0f;  ///< degrees about y, 0 = its length along +z
};

/// metres from the start, every checkpoint and the finish within which nothing stands: a quad
/// turns wide there
inline constexpr float kPropClearOfGates = 12.0f;
/// metres the ground under a prop's footprint may rise or fall from one corner to another
inline constexpr float kMostFootingDrop = 0.4f;

/// PLAN's props beside LINE: its kinds in turn, every spacing metres on alternate sides just
/// outside LOOK's verges, trees lining both sides farther out, a sign on the outside before each
/// sharp bend pointing the way. None within kPropClearOfGates of the start or a stop, or beside
/// one of FEATURES, none nearer the line than its verge (where a bend brings another stretch of
/// it close), none in a rock or tree of either environment or another prop, none where the ground
/// under it drops more than kMostFootingDrop, and no light body on a slope steeper than about 11°. The same list for
/// the same line on every machine.
std::vector<Prop> PlaceProps(const TrailLine& line, const TrailLook& look, const PropPlan& plan,
                             const std::vector<PlacedFeature>& features);

/// Metres: half the width of PROP's footprint across, the most it reaches from its centre in plan.
float PropReach(PropKind kind);

/// PROP's collider box: metres, x across, y up, z along its yaw.
glm::vec3 PropSize(PropKind kind);

/// Stands fast (a log, a wall, a tree) rather than being a light body a quad knocks over.
bool PropStandsFast(PropKind kind);

/// Metres, world y of PROP's foot: a light body starts just above the highest ground under its
/// footprint, so it never starts inside it; what stands fast sinks to the lowest, so it never floats.
float PropBase(const Prop& prop);

/// The ground's heights under PROP's four footprint corners.
std::vector<float> FootprintGround(const Prop& prop);

/// Metres: the lowest and the highest of FootprintGround(PROP).
std::pair<float, float> FootprintSpan(const Prop& prop);

/// Builds "Props" under PARENT: a child per prop, named after its kind, on its base with its box
/// collider and its kind's shared mesh, a light body unless it stands fast.
engine::GameObject& BuildProps(engine::Engine& engine, engine::GameObject& parent, const std::vector<Prop>& props);

}  // namespace game
