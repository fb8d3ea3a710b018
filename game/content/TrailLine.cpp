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

/// Appends P unless it repeats the line's last point: a strip cannot be laid across a step of no length.
void Push(std::vector<glm::vec2>& points, glm::vec2 p) {
  if (points.empty() || glm::distance(points.back(), p) > 1e-3f) points.push_back(p);
}

/// Appends the points after the line's last one up to and including TO, at most kTrailStep apart.
void StraightTo(std::vector<glm::vec2>& points, glm::vec2 to) {
  const glm::vec2 from = points.back();
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / kTrailStep)));
  for (int i = 1; i <= steps; ++i) Push(points, from + (to - from) * (static_cast<float>(i) / steps));
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

}  // namespace

TrailLine MakeTrailLine(const LevelData& level) {
  std::vector<glm::vec2> corners{level.start.position};
  std::vector<float> sizes{0.0f};
  for (const Checkpoint& c : level.checkpoints) {
    corners.push_back(c.position);
    sizes.push_back(c.size);
  }
  corners.push_back(level.finish.position);
  TrailLine line;
  line.points.push_back(corners.front());
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const glm::vec2 in = corners[i] - corners[i - 1], out = corners[i + 1] - corners[i];
    const float inLength = glm::length(in), outLength = glm::length(out);
    const glm::vec2 a = in / std::max(inLength, 1e-3f), b = out / std::max(outLength, 1e-3f);
    // A quadratic curve from T before the corner to T after it misses the corner by
    // T * sin(half the turn) / 2.
    const float halfTurnSine = 0.5f * glm::length(b - a);
    float reach = std::min({kLongestRounding, kLegShare * inLength, kLegShare * outLength});
    if (halfTurnSine > 1e-3f) reach = std::min(reach, 2.0f * kMissShare * sizes[i] / halfTurnSine);
    const glm::vec2 p0 = corners[i] - a * reach, p2 = corners[i] + b * reach;
    StraightTo(line.points, p0);
    // An even count puts a point on the curve's middle, nearest the corner; the curve is no longer
    // than its two arms, so its steps are at most kTrailStep.
    const int steps = 2 * std::max(1, static_cast<int>(std::ceil(reach / kTrailStep)));
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      Push(line.points, (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * corners[i] + t * t * p2);
      if (2 * s == steps) line.stops.push_back(line.points.size() - 1);
    }
  }
  StraightTo(line.points, corners.back());
  line.stops.push_back(line.points.size() - 1);
  return line;
}

float DistanceToTrail(const TrailLine& line, glm::vec2 p) {
  float nearest = INFINITY;
  for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
    nearest = std::min(nearest, SegmentDistance(p, line.points[i], line.points[i + 1]));
  return nearest;
}

std::optional<glm::vec2> TrailPath::Ahead(const engine::GameObject& gate, glm::vec2 from, float reach) const {
  const auto found = std::find_if(gates.begin(), gates.end(),
                                  [&](const engine::Ref<engine::GameObject>& g) { return g.Get() == &gate; });
  if (found == gates.end()) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(found - gates.begin());
  const std::size_t first = k == 0 ? 0 : line.stops[k - 1], last = line.stops[k];
  std::size_t nearest = first;
  float best = INFINITY;
  for (std::size_t i = first; i <= last; ++i)
    if (const float d = glm::distance(from, line.points[i]); d < best) {
      best = d;
      nearest = i;
    }
  if (best > kOffTrail) return std::nullopt;
  const std::size_t ahead = nearest + static_cast<std::size_t>(std::ceil(reach / kTrailStep));
  return line.points[std::min(ahead, last)];
}

}  // namespace game
