// The level files' trails pressed into the shared terrain: nearest-point levelling on the grid and a clearing test.
#include "game/content/LaidTrails.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "game/content/LevelData.h"
#include "game/content/TrailMesh.h"
#include "game/content/World.h"

namespace game {
namespace {

/// points of a line either side over which its centre heights are averaged (kTrailStep apart)
constexpr std::size_t kAlongSmoothing = 3;
/// segments in a SegmentRun: long enough that the boxes are few, short enough that most are skipped
constexpr std::size_t kRunLength = 32;

float Smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// Metres from the line to the outer edge of the trail's verges.
float Reach(const LaidTrail& trail) { return trail.halfWidth + kTrailVerge; }

}  // namespace

LaidTrail Lay(TrailLine line, int level, float halfWidth) {
  LaidTrail trail{std::move(line), level, halfWidth, glm::vec2(INFINITY), glm::vec2(-INFINITY), {}};
  const std::vector<glm::vec2>& points = trail.line.points;
  for (glm::vec2 p : points) {
    trail.min = glm::min(trail.min, p);
    trail.max = glm::max(trail.max, p);
  }
  for (std::size_t first = 0; first + 1 < points.size(); first += kRunLength) {
    SegmentRun run{first, std::min(first + kRunLength, points.size() - 1), points[first], points[first]};
    for (std::size_t i = first; i <= run.last; ++i) {
      run.min = glm::min(run.min, points[i]);
      run.max = glm::max(run.max, points[i]);
    }
    trail.runs.push_back(run);
  }
  return trail;
}

float DistanceToLaid(const LaidTrail& trail, glm::vec2 p, float within) {
  float nearest = within;
  for (const SegmentRun& run : trail.runs) {
    const glm::vec2 outside = glm::max(glm::max(run.min - p, p - run.max), glm::vec2(0.0f));
    if (glm::length(outside) >= nearest) continue;
    for (std::size_t i = run.first; i < run.last; ++i)
      nearest = std::min(nearest, SegmentDistance(p, trail.line.points[i], trail.line.points[i + 1]));
  }
  return nearest;
}

const std::vector<LaidTrail>& ShippedTrails() {
  static const std::vector<LaidTrail> trails = [] {
    std::vector<LaidTrail> out;
    for (int n = 1; n <= kLevelCount; ++n) {
      std::string error;
      if (const std::optional<LevelData> level = LoadLevel(LevelFile(n), error))
        out.push_back(Lay(MakeTrailLine(*level), n, 0.5f * level->trail.width));
    }
    return out;
  }();
  return trails;
}

void LevelUnderTrails(const std::vector<LaidTrail>& trails, std::vector<float>& heights) {
  // Where two trails come close, or two stretches of one far apart along it (the legs of a
  // hairpin), each would flatten the ground across itself and so tilt the other: there the pull
  // is only the strongest's lead over the next, and where both pull fully the ground keeps its
  // own shape, which each trail's slope along it was laid on.
  struct Pull {
    float strongest = 0.0f;    ///< the strongest pull so far, 0..1
    float second = 0.0f;       ///< the next strongest
    float target = 0.0f;       ///< metres: the height the strongest pulls to
    float nearest = INFINITY;  ///< metres to the nearest point of the trail being laid ...
    std::size_t at = 0;        ///< ... its index on the line
    float other = INFINITY;    ///< metres to the nearest point of another stretch of it
  };
  std::vector<Pull> pulls(heights.size());
  std::vector<std::size_t> touched;
  for (const LaidTrail& trail : trails) {
    const std::vector<glm::vec2>& points = trail.line.points;
    const std::size_t count = points.size();
    std::vector<float> centre(count);
    for (std::size_t i = 0; i < count; ++i) {
      float sum = 0.0f;
      const std::size_t from = i > kAlongSmoothing ? i - kAlongSmoothing : 0;
      const std::size_t to = std::min(count - 1, i + kAlongSmoothing);
      for (std::size_t j = from; j <= to; ++j) sum += GridHeight(heights, points[j].x, points[j].y);
      centre[i] = sum / static_cast<float>(to - from + 1);
    }
    // Flat a metre past the verges, so the ground triangles under the strip hardly bend up into it.
    const float flat = Reach(trail) + kLevelledMargin, outer = flat + kLevellingBlend;
    const auto pullOf = [&](float d) { return 1.0f - Smoothstep((d - flat) / kLevellingBlend); };
    // Points farther apart along the line than across both reaches belong to other stretches.
    const auto apart = static_cast<std::size_t>(std::ceil(2.0f * outer / kTrailStep));
    const int cells = static_cast<int>(std::ceil(outer / kTerrainSpacing));
    const auto eachSampleNear = [&](auto&& visit) {
      for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 p = points[i];
        const int cx = static_cast<int>(std::lround((p.x + kTerrainHalfSize) / kTerrainSpacing));
        const int cz = static_cast<int>(std::lround((p.y + kTerrainHalfSize) / kTerrainSpacing));
        for (int z = std::max(0, cz - cells); z <= std::min(kTerrainSamples - 1, cz + cells); ++z)
          for (int x = std::max(0, cx - cells); x <= std::min(kTerrainSamples - 1, cx + cells); ++x) {
            const glm::vec2 s(static_cast<float>(x) * kTerrainSpacing - kTerrainHalfSize,
                              static_cast<float>(z) * kTerrainSpacing - kTerrainHalfSize);
            if (const float d = glm::distance(s, p); d < outer)
              visit(static_cast<std::size_t>(z) * kTerrainSamples + static_cast<std::size_t>(x), i, d);
          }
      }
    };
    touched.clear();
    eachSampleNear([&](std::size_t k, std::size_t i, float d) {
      Pull& pull = pulls[k];
      if (std::isinf(pull.nearest)) touched.push_back(k);
      if (d < pull.nearest) {
        pull.nearest = d;
        pull.at = i;
      }
    });
    eachSampleNear([&](std::size_t k, std::size_t i, float d) {
      Pull& pull = pulls[k];
      if ((i > pull.at ? i - pull.at : pull.at - i) > apart) pull.other = std::min(pull.other, d);
    });
    for (const std::size_t k : touched) {
      Pull& pull = pulls[k];
      const float w = pullOf(pull.nearest);
      if (w > pull.strongest) {
        pull.second = pull.strongest;
        pull.strongest = w;
        pull.target = centre[pull.at];
      } else {
        pull.second = std::max(pull.second, w);
      }
      if (std::isfinite(pull.other)) pull.second = std::max(pull.second, pullOf(pull.other));
      pull.nearest = pull.other = INFINITY;
    }
  }
  for (std::size_t k = 0; k < heights.size(); ++k)
    if (const Pull& pull = pulls[k]; pull.strongest > 0.0f)
      heights[k] += (pull.strongest - pull.second) * (pull.target - heights[k]);
}

namespace {

/// P lies within ROOM metres of TRAIL's bounds, so it may lie within ROOM of its line.
bool InBounds(const LaidTrail& trail, glm::vec2 p, float room) {
  return !glm::any(glm::lessThan(p, trail.min - room)) && !glm::any(glm::greaterThan(p, trail.max + room));
}

bool Touches(const LaidTrail& trail, glm::vec2 p, float radius) {
  const float room = Reach(trail) + kTrailClearing + radius;
  return InBounds(trail, p, room) && DistanceToLaid(trail, p, room) < room;
}

}  // namespace

int NearestLevel(const std::vector<LaidTrail>& trails, glm::vec2 p, float within) {
  int level = 0;
  float nearest = within;
  for (const LaidTrail& trail : trails)
    if (InBounds(trail, p, nearest))
      if (const float d = DistanceToLaid(trail, p, nearest); d < nearest) {
        nearest = d;
        level = trail.level;
      }
  return level;
}

bool OnATrail(const std::vector<LaidTrail>& trails, glm::vec2 p, float radius) {
  return std::any_of(trails.begin(), trails.end(), [&](const LaidTrail& trail) { return Touches(trail, p, radius); });
}

std::vector<Prop> ClearOfOtherTrails(std::vector<Prop> props, const std::vector<LaidTrail>& trails,
                                     const TrailLine& own) {
  std::erase_if(props, [&](const Prop& prop) {
    return std::any_of(trails.begin(), trails.end(), [&](const LaidTrail& trail) {
      return trail.line.points != own.points && Touches(trail, prop.centre, PropReach(prop.kind));
    });
  });
  return props;
}

}  // namespace game
