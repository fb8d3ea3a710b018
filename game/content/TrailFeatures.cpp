// Features laid along the trail's line: placed clear of gates and bends, built as strips that follow the ground.
#include "game/content/TrailFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/MeshRenderer.h"
#include "game/content/Surfaces.h"
#include "game/content/TrailMesh.h"
#include "game/content/World.h"

namespace game {
namespace {

/// metres a patch or a creek lies above the ground: over the trail's strip, under a wheel
constexpr float kPatchLift = 0.12f;
/// metres a feature keeps from the one before it
constexpr float kFeatureGap = 8.0f;
/// metres of step along a solid feature: its slopes stay smooth under a wheel
constexpr float kSolidStep = 0.5f;
/// metres a solid feature's sides reach below the ground at their foot, so no slope shows a gap
constexpr float kFooting = 0.3f;
/// metres a solid feature's sides reach out from its top's edges to their foot
constexpr float kSideSpread = 3.0f;
/// metres a creek reaches either side of the trail's middle
constexpr float kCreekHalfLength = 14.0f;
/// metres of a bridge's creek across the way
constexpr float kBridgeCreekWidth = 4.0f;
constexpr float kRailHeight = 0.9f;  ///< metres above the ground

/// A hump: up over `rise` metres to `height`, level, down over `fall`. A rounded one eases in
/// and out of every slope, so nothing lifts the quad (and its cargo) off its wheels; a kicked
/// one curves up ever steeper to a lip that throws the quad into the air, over its level top
/// and onto its straight landing.
struct Hump {
  float rise, height, fall;  ///< metres
  bool kicked;
};

Hump HumpOf(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::Ramp: return {5.0f, 0.4f, 5.0f, false};
    // Its lip 0.6 m up at 19°, a short table, a landing of 7°.
    case FeatureKind::Jump: return {3.5f, 0.6f, 5.0f, true};
    case FeatureKind::Bridge: return {4.0f, 0.35f, 4.0f, false};
    default: return {0.0f, 0.0f, 0.0f, false};
  }
}

bool Solid(FeatureKind kind) { return HumpOf(kind).height > 0.0f; }

Surface SurfaceOfFeature(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::Ford: return Surface::Water;
    case FeatureKind::Mud: return Surface::Mud;
    case FeatureKind::Ice: return Surface::Ice;
    default: return Surface::Wood;
  }
}

glm::vec3 Flat(glm::vec2 v) { return {v.x, 0.0f, v.y}; }

float TurnDegrees(glm::vec2 a, glm::vec2 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))); }

/// Quads with their own vertices and a flat normal each, wound to face OUTWARD.
class Faces {
 public:
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec4 colour) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
      std::swap(b, d);
      normal = -normal;
    }
    const float length = glm::length(normal);
    if (length < 1e-8f) return;
    const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
    for (glm::vec3 p : {a, b, c, d}) {
      mesh_->vertices.push_back({p, normal / length, colour});
      mesh_->boundsMin = glm::min(mesh_->boundsMin, p);
      mesh_->boundsMax = glm::max(mesh_->boundsMax, p);
    }
    mesh_->indices.insert(mesh_->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  std::shared_ptr<const engine::MeshData> Take() { return std::move(mesh_); }

 private:
  std::shared_ptr<engine::MeshData> mesh_ = [] {
    auto m = std::make_shared<engine::MeshData>();
    m->boundsMin = glm::vec3(INFINITY);
    m->boundsMax = glm::vec3(-INFINITY);
    return m;
  }();
};

/// A sheet over the ground along the rows of points ROW(i) (i in 0..ROWS), COLUMNS across.
template <typename RowPoint>
void Sheet(Faces& faces, int rows, int columns, RowPoint row, glm::vec4 colour) {
  auto lifted = [](glm::vec2 p) { return glm::vec3(p.x, GroundHeight(p.x, p.y) + kPatchLift, p.y); };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const float shade = 1.0f + 0.06f * std::sin(1.7f * static_cast<float>(i) + 2.3f * static_cast<float>(j));
      faces.Quad(lifted(row(i, j)), lifted(row(i + 1, j)), lifted(row(i + 1, j + 1)), lifted(row(i, j + 1)),
                 {0.0f, 1.0f, 0.0f}, glm::vec4(glm::vec3(colour) * shade, 1.0f));
    }
}

/// The water across the trail at FEATURE's middle, WIDTH metres along the trail.
void Creek(Faces& faces, const TrailLine& line, const PlacedFeature& feature, float width) {
  const LinePoint mid = LineWalk(line).At(0.5f * (feature.from + feature.to));
  const glm::vec2 across(mid.forward.y, -mid.forward.x);
  const int rows = static_cast<int>(2.0f * kCreekHalfLength);
  Sheet(faces, rows, 2,
        [&](int i, int j) {
          return mid.at + (static_cast<float>(i) - kCreekHalfLength) * across +
                 (0.5f * static_cast<float>(j) - 0.5f) * width * mid.forward;
        },
        {0.25f, 0.45f, 0.62f, 1.0f});
}

void Patch(Faces& faces, const TrailLine& line, const TrailLook& look, const PlacedFeature& feature, glm::vec4 colour) {
  const int rows = std::max(1, static_cast<int>(std::ceil(feature.to - feature.from)));
  const float step = (feature.to - feature.from) / static_cast<float>(rows);
  const float half = 0.5f * look.width + 0.3f;
  constexpr int kColumns = 4;
  const LineWalk walk(line);
  Sheet(
      faces, rows, kColumns,
      [&](int i, int j) {
        const LinePoint p = walk.At(feature.from + step * static_cast<float>(i));
        const glm::vec2 right(p.forward.y, -p.forward.x);
        return p.at + (2.0f * static_cast<float>(j) / kColumns - 1.0f) * half * right;
      },
      colour);
}

/// A wooden hump along the trail: a planked top level across, its sides sloped down into the
/// ground, and for a bridge a rail along the foot of each side beside its level deck.
void Planked(Faces& faces, const TrailLine& line, const TrailLook& look, const PlacedFeature& feature) {
  const glm::vec4 plank{0.55f, 0.4f, 0.25f, 1.0f}, side{0.42f, 0.3f, 0.19f, 1.0f};
  const Hump hump = HumpOf(feature.kind);
  // Wider than the track and its sides sloped out: a wheel run off the edge rolls down, not over
  // a drop, and a bridge's rails stand clear of a quad that strays off the line.
  const float half = 0.5f * look.width + 0.75f, foot = half + kSideSpread;
  const float length = feature.to - feature.from;
  const int steps = std::max(2, static_cast<int>(std::ceil(length / kSolidStep)));
  struct Section {
    glm::vec3 topLeft, topRight, bottomLeft, bottomRight;
    glm::vec3 right, forward;
  };
  std::vector<Section> sections;
  const LineWalk walk(line);
  for (int k = 0; k <= steps; ++k) {
    const float s = length * static_cast<float>(k) / static_cast<float>(steps);
    const LinePoint p = walk.At(feature.from + s);
    const glm::vec2 right(p.forward.y, -p.forward.x);
    const glm::vec2 l = p.at - half * right, r = p.at + half * right;
    const glm::vec2 lf = p.at - foot * right, rf = p.at + foot * right;
    // Each edge rides its own ground, as the track does, so a slope across never buries one.
    const float rise = FeatureHeight(feature, s);
    sections.push_back({{l.x, GroundHeight(l.x, l.y) + rise, l.y},
                        {r.x, GroundHeight(r.x, r.y) + rise, r.y},
                        {lf.x, GroundHeight(lf.x, lf.y) - kFooting, lf.y},
                        {rf.x, GroundHeight(rf.x, rf.y) - kFooting, rf.y},
                        Flat(right),
                        Flat(p.forward)});
  }
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (int k = 0; k < steps; ++k) {
    const Section &a = sections[k], &b = sections[k + 1];
    faces.Quad(a.topLeft, b.topLeft, b.topRight, a.topRight, up, k % 2 == 0 ? plank : 0.88f * plank);
    faces.Quad(a.topLeft, b.topLeft, b.bottomLeft, a.bottomLeft, -a.right, side);
    faces.Quad(a.topRight, b.topRight, b.bottomRight, a.bottomRight, a.right, side);
    const float s = length * static_cast<float>(k) / static_cast<float>(steps);
    if (feature.kind != FeatureKind::Bridge || s < hump.rise || s + kSolidStep > length - hump.fall) continue;
    for (const auto& [edge, nextEdge, out] :
         {std::tuple{a.bottomLeft, b.bottomLeft, -a.right}, std::tuple{a.bottomRight, b.bottomRight, a.right}}) {
      const glm::vec3 foot = kFooting * up, rise = (kFooting + kRailHeight) * up;
      faces.Quad(edge + foot, nextEdge + foot, nextEdge + rise, edge + rise, out, side);
      faces.Quad(edge + foot, nextEdge + foot, nextEdge + rise, edge + rise, -out, side);
    }
  }
  const Section &first = sections.front(), &last = sections.back();
  faces.Quad(first.topLeft, first.topRight, first.bottomRight, first.bottomLeft, -first.forward, side);
  faces.Quad(last.topLeft, last.topRight, last.bottomRight, last.bottomLeft, last.forward, side);
}

}  // namespace

LineWalk::LineWalk(const TrailLine& line) : line_(line), along_(line.points.size(), 0.0f) {
  for (std::size_t i = 1; i < line.points.size(); ++i)
    along_[i] = along_[i - 1] + glm::distance(line.points[i], line.points[i - 1]);
}

LinePoint LineWalk::At(float along) const {
  const auto& points = line_.points;
  if (points.size() < 2) return {points.empty() ? glm::vec2(0.0f) : points.front(), {0.0f, 1.0f}};
  const auto end = std::lower_bound(along_.begin() + 1, along_.end() - 1, along);
  const auto i = static_cast<std::size_t>(end - along_.begin());
  const glm::vec2 a = points[i - 1], b = points[i];
  const float step = along_[i] - along_[i - 1];
  const float t = step > 0.0f ? std::clamp((along - along_[i - 1]) / step, 0.0f, 1.0f) : 0.0f;
  return {a + t * (b - a), step > 0.0f ? (b - a) / step : glm::vec2(0.0f, 1.0f)};
}

std::vector<PlacedFeature> PlaceFeatures(const TrailLine& line, const PropPlan& plan, std::string* fault) {
  std::vector<PlacedFeature> placed;
  if (line.points.size() < 2) return placed;
  const LineWalk walk(line);
  std::vector<float> gates{0.0f};
  for (std::size_t stop : line.stops) gates.push_back(walk.To(stop));
  const float total = walk.Length();
  for (std::size_t i = 0; i < plan.features.size(); ++i) {
    const PlannedFeature& f = plan.features[i];
    const float length = f.length > 0.0f ? f.length : DefaultLength(f.kind);
    const float clear = Solid(f.kind) ? kSolidClearOfGates : kPatchClearOfGates;
    auto fits = [&](float from) {
      const float to = from + length;
      for (float g : gates)
        if (to > g - clear && from < g + clear) return false;
      for (const PlacedFeature& p : placed)
        if (to > p.from - kFeatureGap && from < p.to + kFeatureGap) return false;
      if (!Solid(f.kind)) return true;
      const glm::vec2 start = walk.At(from).forward;
      for (float s = -kFeatureRunUp; s <= length; s += 1.0f)
        if (TurnDegrees(start, walk.At(std::max(0.0f, from + s)).forward) > kFeatureMostTurn) return false;
      return true;
    };
    // On from its share of the way to the end, then round from the start.
    const float wanted = f.at * total;
    float from = wanted;
    while (from + length <= total && !fits(from)) from += 1.0f;
    if (from + length > total)
      for (from = 0.0f; from < wanted && !fits(from); from += 1.0f) continue;
    if (from + length > total || !fits(from)) {
      if (f.required && fault && fault->empty())
        *fault = "props.on[" + std::to_string(i) + "]: no room on the trail for a " + std::string(NameOf(f.kind));
      continue;
    }
    placed.push_back({f.kind, from, from + length});
  }
  return placed;
}

float FeatureHeight(const PlacedFeature& feature, float s) {
  const Hump hump = HumpOf(feature.kind);
  if (!Solid(feature.kind)) return kPatchLift;
  const float length = feature.to - feature.from;
  const float up = std::clamp(s / hump.rise, 0.0f, 1.0f), down = std::clamp((length - s) / hump.fall, 0.0f, 1.0f);
  const float share = hump.kicked ? std::min(up * up, down) : glm::smoothstep(0.0f, 1.0f, std::min(up, down));
  // Its ends meet the track just above its surface, so a wheel rolls on without a step.
  return std::max(kTrailLift + 0.01f, hump.height * share);
}

std::shared_ptr<const engine::MeshData> FeatureMesh(const TrailLine& line, const TrailLook& look,
                                                    const PlacedFeature& feature) {
  Faces faces;
  switch (feature.kind) {
    case FeatureKind::Ramp:
    case FeatureKind::Jump:
    case FeatureKind::Bridge: Planked(faces, line, look, feature); break;
    case FeatureKind::Ford: Creek(faces, line, feature, feature.to - feature.from); break;
    case FeatureKind::Mud: Patch(faces, line, look, feature, {0.3f, 0.21f, 0.13f, 1.0f}); break;
    case FeatureKind::Ice: Patch(faces, line, look, feature, {0.72f, 0.84f, 0.95f, 1.0f}); break;
  }
  return faces.Take();
}

engine::MeshShape SolidOf(const engine::MeshData& mesh) {
  engine::MeshShape shape;
  shape.vertices.reserve(mesh.vertices.size());
  for (const engine::MeshVertex& v : mesh.vertices) shape.vertices.push_back(v.position);
  shape.indices = mesh.indices;
  return shape;
}

std::vector<engine::MeshShape> SolidPieces(const engine::MeshData& mesh, float cell) {
  struct Piece {
    engine::MeshShape shape;
    std::map<std::uint32_t, std::uint32_t> index;  ///< the mesh's vertex index to the piece's
  };
  std::map<std::pair<int, int>, Piece> pieces;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t corners[] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    glm::vec3 middle(0.0f);
    for (std::uint32_t c : corners) middle += mesh.vertices[c].position / 3.0f;
    Piece& piece =
        pieces[{static_cast<int>(std::floor(middle.x / cell)), static_cast<int>(std::floor(middle.z / cell))}];
    // Corners shared within a piece are kept once: a long strip's collider stays small.
    for (std::uint32_t c : corners) {
      const auto [at, added] = piece.index.try_emplace(c, static_cast<std::uint32_t>(piece.shape.vertices.size()));
      if (added) piece.shape.vertices.push_back(mesh.vertices[c].position);
      piece.shape.indices.push_back(at->second);
    }
  }
  std::vector<engine::MeshShape> out;
  for (auto& [at, piece] : pieces) out.push_back(std::move(piece.shape));
  return out;
}

engine::GameObject& BuildFeatures(engine::Engine& engine, engine::GameObject& parent, const TrailLine& line,
                                  const TrailLook& look, const std::vector<PlacedFeature>& features) {
  static constexpr const char* kNames[] = {"Ramp", "Jump", "Bridge", "Ford", "Mud", "Ice"};
  auto& root = engine.CreateObject("Features", &parent);
  // A patch or a creek lies flat on the ground: no shadow of its own to cast.
  auto solid = [&](engine::GameObject& o, std::shared_ptr<const engine::MeshData> mesh, Surface surface, bool shadows) {
    o.AddComponent<engine::Collider>(SolidOf(*mesh), GroundSettings(surface));
    auto& drawn = o.AddComponent<engine::MeshRenderer>();
    drawn.mesh = engine::Mesh::Shaped(std::move(mesh));
    drawn.material.name = "TrailFeature";
    drawn.castShadows = shadows;
  };
  for (const PlacedFeature& f : features) {
    auto& o = engine.CreateObject(kNames[static_cast<int>(f.kind)], &root);
    solid(o, FeatureMesh(line, look, f), SurfaceOfFeature(f.kind), Solid(f.kind));
    if (f.kind != FeatureKind::Bridge) continue;
    Faces water;
    Creek(water, line, f, kBridgeCreekWidth);
    solid(engine.CreateObject("Creek", &o), water.Take(), Surface::Water, false);
  }
  return root;
}

}  // namespace game
