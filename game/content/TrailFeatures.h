// What lies on a trail to be driven: wooden ramps, jumps and bridges to ride over, fords, mud and ice to ride through.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshShapes.h"
#include "game/content/LevelData.h"
#include "game/content/PropPlan.h"
#include "game/content/TrailLine.h"

namespace game {

/// metres from the start, every checkpoint and the finish that a ramp, a jump or a bridge keeps
/// clear of: a quad turning for the next gate there meets it askew
inline constexpr float kSolidClearOfGates = 25.0f;
/// metres a patch or a ford keeps clear of them
inline constexpr float kPatchClearOfGates = 14.0f;
/// degrees the trail may turn over a feature's length and its run-up: a quad meets a ramp or a
/// bridge square, both sides of it climbing at once
inline constexpr float kFeatureMostTurn = 20.0f;
/// metres of trail before a feature that count as its run-up
inline constexpr float kFeatureRunUp = 15.0f;

/// A feature where it lies: metres along the trail's line.
struct PlacedFeature {
  FeatureKind kind;
  float from;
  float to;
};

/// PLAN's features on LINE, each begun at its share of the way and moved on a metre at a time
/// (past the end, round from the start) until it lies clear of every gate (kSolidClearOfGates
/// for a ramp, a jump or a bridge, kPatchClearOfGates for the rest) and of the features placed
/// before it, and, for a ramp, a jump or a bridge, over a stretch that with its run-up turns no
/// more than kFeatureMostTurn. One that finds no room is left out; when it is required, FAULT
/// (when given) is set to "props.on[I]: no room on the trail for a KIND" for the first such.
std::vector<PlacedFeature> PlaceFeatures(const TrailLine& line, const PropPlan& plan, std::string* fault = nullptr);

/// A point of a line and the line's direction there (unit, world x and z).
struct LinePoint {
  glm::vec2 at;
  glm::vec2 forward;
};

/// LINE's points by the distance along it from its start, each found in log time. Holds LINE,
/// which must outlive it.
class LineWalk {
 public:
  explicit LineWalk(const TrailLine& line);
  /// The point ALONG metres from the start, within the line's ends, on the step that ends at or
  /// beyond it.
  LinePoint At(float along) const;
  float Length() const { return along_.empty() ? 0.0f : along_.back(); }  ///< metres
  /// metres from the start to the line's point I
  float To(std::size_t i) const { return along_[i]; }

 private:
  const TrailLine& line_;
  std::vector<float> along_;
};

/// Metres: the height of FEATURE's top above the ground under it, S metres from its start: just
/// over the track's at both ends of a ramp, a jump or a bridge, a few centimetres all along a patch.
float FeatureHeight(const PlacedFeature& feature, float s);

/// FEATURE's look, in world space: a solid wooden hump (a ramp, a jump's table, a railed bridge
/// deck), or a patch on the trail (mud, ice) or a creek across it (a ford, the water under a bridge).
std::shared_ptr<const engine::MeshData> FeatureMesh(const TrailLine& line, const TrailLook& look,
                                                    const PlacedFeature& feature);

/// The triangles of MESH as a static collider's shape.
engine::MeshShape SolidOf(const engine::MeshData& mesh);
/// The triangles of MESH as static colliders' shapes, one per square of CELL metres their
/// middles fall in: a body meets only the pieces near it, not the whole of a long strip.
std::vector<engine::MeshShape> SolidPieces(const engine::MeshData& mesh, float cell);

/// Builds "Features" under PARENT: a child per feature named after its kind ("Ramp", "Ford",
/// ...), drawn and solid with its surface (wood, water, mud, ice); a bridge's creek rides on a
/// child "Creek" of its own.
engine::GameObject& BuildFeatures(engine::Engine& engine, engine::GameObject& parent, const TrailLine& line,
                                  const TrailLook& look, const std::vector<PlacedFeature>& features);

}  // namespace game
