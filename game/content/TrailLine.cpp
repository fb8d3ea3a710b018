// The trail's line: straight legs whose corners are rounded by quadratic curves, sampled evenly.
#include "game/content/TrailLine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/content/LevelData.h"

namespace game {
namespace {

/// metres: no corner is rounded over more than this much of either leg
constexpr float kLongestRounding = 15.0f;
/// the share of each leg that one corner's rounding may take
constexpr float kLegShare = 0.4f;
/// the share of a checkpoint's size by which the rounded line may miss its centre
constexpr float kMissShare = 0.3f;
/// metres by which the rounded line may miss a bend of the route
constexpr float kViaMiss = 2.0f;

/// Appends P unless it repeats the line's last point: a strip cannot be laid across a step of no length.
void Push(std::vector<glm::vec2>& points, glm::vec2 p) {
  if (points.empty() || glm::distance(points.back(), p) > 1e-3f) points.push_back(p);
}

/// Appends the points after the line's last one up to and including TO, at most kTrailStep apart.
void StraightTo(std::vector<glm::vec2>& points, glm::vec2 to) {
  const glm::vec2 from = points.back();
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kTrailStep)));
  // The last step lands on TO itself: a stop's point is the stop, not a rounding of it.
  for (int i = 1; i <= steps; ++i) Push(points, i == steps ? to : from + (to - from) * (static_cast<float>(i) / steps));
}

}  // namespace

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

TrailLine MakeTrailLine(const LevelData& level) {
  // Every bend and stop of the route, with how far its rounding may miss it.
  struct Corner {
    glm::vec2 at;
    float miss;
    bool stop;
  };
  std::vector<Corner> corners{{level.start.position, 0.0f, false}};
  const auto stopAt = [&](const std::vector<glm::vec2>& via, glm::vec2 at, float size) {
    for (glm::vec2 bend : via) corners.push_back({bend, kViaMiss, false});
    corners.push_back({at, kMissShare * size, true});
  };
  for (const Checkpoint& c : level.checkpoints) stopAt(c.via, c.position, c.size);
  stopAt(level.finish.via, level.finish.position, level.finish.size);
  TrailLine line;
  line.points.push_back(corners.front().at);
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const glm::vec2 corner = corners[i].at;
    const glm::vec2 in = corner - corners[i - 1].at, out = corners[i + 1].at - corner;
    const float inLength = glm::length(in), outLength = glm::length(out);
    const glm::vec2 a = in / std::max(inLength, 1e-3f), b = out / std::max(outLength, 1e-3f);
    // A quadratic curve from T before the corner to T after it misses the corner by
    // T * sin(half the turn) / 2.
    const float halfTurnSine = 0.5f * glm::length(b - a);
    float reach = std::min({kLongestRounding, kLegShare * inLength, kLegShare * outLength});
    if (halfTurnSine > 1e-3f) reach = std::min(reach, 2.0f * corners[i].miss / halfTurnSine);
    const glm::vec2 p0 = corner - a * reach, p2 = corner + b * reach;
    StraightTo(line.points, p0);
    // An even count puts a point on the curve's middle, nearest the corner; the curve is no longer
    // than its two arms, so its steps are at most kTrailStep.
    const int steps = 2 * std::max(1, static_cast<int>(std::ceil(reach / kTrailStep)));
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      Push(line.points, (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * corner + t * t * p2);
      if (2 * s == steps && corners[i].stop) line.stops.push_back(line.points.size() - 1);
    }
  }
  StraightTo(line.points, corners.back().at);
  line.stops.push_back(line.points.size() - 1);
  return line;
}

float DistanceToTrail(const TrailLine& line, glm::vec2 p) {
  float nearest = INFINITY;
  for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
    nearest = std::min(nearest, SegmentDistance(p, line.points[i], line.points[i + 1]));
  return nearest;
}

std::optional<std::size_t> TrailPath::Nearest(const engine::GameObject& gate, glm::vec2 from, std::size_t& last) const {
  const auto found = std::find_if(gates.begin(), gates.end(),
                                  [&](const engine::Ref<engine::GameObject>& g) { return g.Get() == &gate; });
  if (found == gates.end()) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(found - gates.begin());
  const std::size_t first = k == 0 ? 0 : line.stops[k - 1];
  last = line.stops[k];
  std::size_t nearest = first;
  float best = INFINITY;
  for (std::size_t i = first; i <= last; ++i)
    if (const float d = glm::distance(from, line.points[i]); d < best) {
      best = d;
      nearest = i;
    }
  if (best > kOffTrail) return std::nullopt;
  return nearest;
}

std::optional<glm::vec2> TrailPath::Ahead(const engine::GameObject& gate, glm::vec2 from, float reach) const {
  std::size_t last = 0;
  const std::optional<std::size_t> nearest = Nearest(gate, from, last);
  if (!nearest) return std::nullopt;
  const std::size_t ahead = *nearest + static_cast<std::size_t>(std::ceil(reach / kTrailStep));
  return line.points[std::min(ahead, last)];
}

float TrailPath::BendAhead(const engine::GameObject& gate, glm::vec2 from, float reach) const {
  std::size_t last = 0;
  const std::optional<std::size_t> nearest = Nearest(gate, from, last);
  if (!nearest) return 0.0f;
  // Directions over a few points, so the line's metre steps through a curve add up to its turn.
  constexpr std::size_t kSpan = 3;
  const auto direction = [&](std::size_t i) -> std::optional<glm::vec2> {
    const std::size_t to = std::min(i + kSpan, line.points.size() - 1);
    const glm::vec2 d = line.points[to] - line.points[i];
    if (to <= i || glm::length(d) < 1e-3f) return std::nullopt;
    return glm::normalize(d);
  };
  const std::optional<glm::vec2> now = direction(*nearest);
  if (!now) return 0.0f;
  float widest = 0.0f;
  const std::size_t end = std::min(last, *nearest + static_cast<std::size_t>(std::ceil(reach / kTrailStep)));
  for (std::size_t i = *nearest + 1; i <= end; ++i)
    if (const std::optional<glm::vec2> later = direction(i))
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(*now, *later), -1.0f, 1.0f))));
  return widest;
}

}  // namespace game
