// The map is built of plain UI images: shaded cells, thin turned bars for lines, discs and rings.
#include "game/scenes/RouteMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/ColourGrid.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/content/World.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

/// terrain cells across the map's longer side: each is two triangles, and a software
/// rasteriser pays for every triangle, so the grid stays coarse and its colours blend
constexpr int kCells = 24;
/// reference pixels: the shortest stretch of a line the map draws as one bar
constexpr float kLineStep = 8.0f;

/// Where the map puts world plan points: metres to reference pixels from the map's centre.
struct Frame {
  glm::vec2 centre{0.0f};  ///< metres, world x and z
  float scale = 1.0f;      ///< reference pixels per metre
  /// As seen from above: world +x to the right of the map, world +z down it.
  glm::vec2 ToMap(glm::vec2 world) const { return glm::vec2(world.x - centre.x, centre.y - world.y) * scale; }
  glm::vec2 ToWorld(glm::vec2 map) const { return {centre.x + map.x / scale, centre.y - map.y / scale}; }
};

Frame FrameOf(const RunRecord& record, glm::vec2 size) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  const auto take = [&](glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  for (const auto& trail : record.trails)
    for (glm::vec2 p : trail) take(p);
  for (const RunGate& g : record.gates) take(g.at);
  for (glm::vec2 p : record.finishes) take(p);
  for (glm::vec2 p : record.path) take(p);
  if (lo.x > hi.x) lo = hi = kStartXZ;
  // A margin round it all, and never closer than a 100 m square.
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(100.0f)) * 1.15f + 20.0f;
  return {(lo + hi) * 0.5f, std::min(size.x / span.x, size.y / span.y)};
}

engine::Image& Box(engine::Engine& engine, engine::GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                   glm::vec4 colour) {
  auto& image = *ui::Panel(engine, parent, name, {ui::kCentre, at, size}, colour).GetComponent<engine::Image>();
  image.raycastTarget = false;
  return image;
}

/// A disc of RADIUS at AT, or a ring when INNER (0..1 of the radius) is above 0.
void Disc(engine::Engine& engine, engine::GameObject& parent, const char* name, glm::vec2 at, float radius,
          glm::vec4 colour, float inner = 0.0f) {
  engine::Image& image = Box(engine, parent, name, at, glm::vec2(2.0f * radius), colour);
  image.fillMethod = engine::FillMethod::Radial;
  image.innerRadius = inner;
}

/// POINTS (metres) as a line WIDTH reference pixels wide: one turned bar per stretch of at least
/// kLineStep on the map.
void Line(engine::Engine& engine, engine::GameObject& parent, const Frame& frame, const std::vector<glm::vec2>& points,
          float width, glm::vec4 colour) {
  if (points.empty()) return;
  glm::vec2 from = frame.ToMap(points.front());
  for (std::size_t k = 1; k < points.size(); ++k) {
    const glm::vec2 to = frame.ToMap(points[k]);
    const float length = glm::distance(from, to);
    if (length < kLineStep && k + 1 < points.size()) continue;
    if (length > 0.0f) {
      engine::Image& bar = Box(engine, parent, "Bar", (from + to) * 0.5f, {length + width * 0.5f, width}, colour);
      const float angle = std::atan2(to.y - from.y, to.x - from.x);
      bar.Owner().GetTransform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    from = to;
  }
}

/// The ground's colour at height share T (0 lowest on the map, 1 highest), lit by LIGHT (0..1).
glm::vec4 GroundColour(float t, float light, bool snow) {
  const glm::vec3 low = snow ? glm::vec3(0.78f, 0.83f, 0.88f) : glm::vec3(0.28f, 0.5f, 0.24f);
  const glm::vec3 mid = snow ? glm::vec3(0.88f, 0.9f, 0.94f) : glm::vec3(0.52f, 0.47f, 0.3f);
  const glm::vec3 high = snow ? glm::vec3(0.97f, 0.98f, 1.0f) : glm::vec3(0.8f, 0.78f, 0.74f);
  const glm::vec3 c = t < 0.5f ? glm::mix(low, mid, t * 2.0f) : glm::mix(mid, high, t * 2.0f - 1.0f);
  return {c * light, 1.0f};
}

/// The ground as one grid of shaded corners, blended between them.
void Terrain(engine::Engine& engine, engine::GameObject& map, const Frame& frame, glm::vec2 size, bool snow) {
  auto& terrain = engine.CreateObject("Terrain", &map);
  terrain.AddComponent<engine::UiRect>();
  auto& grid = terrain.AddComponent<engine::ColourGrid>();
  const float cell = std::max(size.x, size.y) / kCells;
  grid.columns = std::max(1, static_cast<int>(std::lround(size.x / cell)));
  grid.rows = std::max(1, static_cast<int>(std::lround(size.y / cell)));
  std::vector<float> heights, light;
  // The sun from the map's top left, as relief maps are lit.
  const glm::vec3 sun = glm::normalize(glm::vec3(-1.0f, 1.5f, -1.0f));
  const float step = 0.5f * cell / frame.scale;
  for (int r = 0; r <= grid.rows; ++r)
    for (int c = 0; c <= grid.columns; ++c) {
      const glm::vec2 at(size.x * (static_cast<float>(c) / grid.columns - 0.5f),
                         size.y * (static_cast<float>(r) / grid.rows - 0.5f));
      const glm::vec2 w = frame.ToWorld(at);
      const float dx = (GroundHeight(w.x + step, w.y) - GroundHeight(w.x - step, w.y)) / (2.0f * step);
      const float dz = (GroundHeight(w.x, w.y + step) - GroundHeight(w.x, w.y - step)) / (2.0f * step);
      heights.push_back(GroundHeight(w.x, w.y));
      light.push_back(
          std::clamp(0.35f + 0.75f * glm::dot(glm::normalize(glm::vec3(-dx, 1.0f, -dz)), sun), 0.45f, 1.1f));
    }
  const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
  const float range = std::max(1.0f, *highest - *lowest);
  for (std::size_t k = 0; k < heights.size(); ++k)
    grid.corners.push_back(GroundColour((heights[k] - *lowest) / range, light[k], snow));
}

glm::vec4 EndColour(RunEnd end) {
  switch (end) {
    case RunEnd::Finish: return {1.0f, 0.82f, 0.15f, 1.0f};
    case RunEnd::CargoLost: return {1.0f, 0.5f, 0.1f, 1.0f};
    case RunEnd::BoundsLeft: return {0.9f, 0.15f, 0.15f, 1.0f};
    case RunEnd::ClockOut: return {0.35f, 0.7f, 1.0f, 1.0f};
    case RunEnd::None: break;
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

/// A child of MAP that holds one layer, filling it.
engine::GameObject& Layer(engine::Engine& engine, engine::GameObject& map, const char* name) {
  auto& layer = engine.CreateObject(name, &map);
  layer.AddComponent<engine::UiRect>();
  return layer;
}

}  // namespace

void DrawRouteMap(engine::Engine& engine, engine::GameObject& map, const RunRecord& record) {
  for (engine::GameObject* child : map.Children()) engine.Destroy(*child);
  const glm::vec2 size = map.GetComponent<engine::UiRect>()->size;
  const Frame frame = FrameOf(record, size);
  Terrain(engine, map, frame, size, record.snow);
  auto& trail = Layer(engine, map, "Trail");
  for (const auto& line : record.trails) Line(engine, trail, frame, line, 7.0f, {0.45f, 0.3f, 0.18f, 1.0f});
  auto& gates = Layer(engine, map, "Gates");
  for (const RunGate& g : record.gates)
    Disc(engine, gates, g.collected ? "Collected" : "Missed", frame.ToMap(g.at), 7.0f,
         g.collected ? glm::vec4(0.3f, 0.9f, 0.35f, 1.0f) : glm::vec4(1.0f, 0.9f, 0.2f, 1.0f),
         g.collected ? 0.0f : 0.5f);
  auto& finish = Layer(engine, map, "Finish");
  for (glm::vec2 p : record.finishes) {
    Disc(engine, finish, "Flag", frame.ToMap(p), 9.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    Disc(engine, finish, "Flag", frame.ToMap(p), 5.0f, {0.1f, 0.1f, 0.1f, 1.0f});
  }
  auto& path = Layer(engine, map, "Path");
  Line(engine, path, frame, record.path, 3.0f, {1.0f, 1.0f, 1.0f, 0.95f});
  if (!record.path.empty() && record.end != RunEnd::None) {
    auto& end = Layer(engine, map, "End");
    Disc(engine, end, "Ring", frame.ToMap(record.path.back()), 12.0f, EndColour(record.end), 0.55f);
    Disc(engine, end, "Dot", frame.ToMap(record.path.back()), 4.0f, EndColour(record.end));
  }
}

}  // namespace game
