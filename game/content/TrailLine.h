// A level's trail as a line: from its start through its bends and checkpoints, corners rounded, to its finish.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

struct LevelData;

/// metres: the longest step between two points of a trail's line
inline constexpr float kTrailStep = 1.0f;

struct TrailLine {
  std::vector<glm::vec2> points;  ///< metres, world x and z, from the start to the finish, at most kTrailStep apart
  /// one per checkpoint in route order, then the finish: the index of the point nearest its centre
  std::vector<std::size_t> stops;
};

/// Straight legs from the level's start through each checkpoint's centre to the finish's, each
/// corner rounded as far as keeps the line inside the checkpoint (within 0.3 of its size of the
/// centre) and within the two legs' straight corridors.
TrailLine MakeTrailLine(const LevelData& level);

/// Metres: the shortest distance from P to the line.
float DistanceToTrail(const TrailLine& line, glm::vec2 p);

/// Metres from P to the nearest point of the segment from A to B.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);

/// Rides on a level object, so whoever drives the level can follow its trail.
class TrailPath : public engine::Component {
 public:
  /// metres off the leg beyond which Ahead gives up: the quad is nowhere near this trail
  static constexpr float kOffTrail = 12.0f;

  TrailLine line;
  /// the checkpoint and finish objects, one per entry of line.stops
  std::vector<engine::Ref<engine::GameObject>> gates;

  /// The point about REACH metres (0 or more) along the line past the point of the leg that ends at
  /// GATE nearest FROM (world x and z), never past GATE's stop. None when GATE is none of this
  /// trail's or FROM is more than kOffTrail metres from that leg.
  std::optional<glm::vec2> Ahead(const engine::GameObject& gate, glm::vec2 from, float reach) const;
  /// Degrees, 0..180: the most the line turns from its direction at the point of GATE's leg
  /// nearest FROM within REACH metres on (not past GATE's stop); 0 where Ahead offers no way.
  float BendAhead(const engine::GameObject& gate, glm::vec2 from, float reach) const;

 private:
  /// The index of the point of GATE's leg nearest FROM, with LAST set to the leg's stop; none as Ahead.
  std::optional<std::size_t> Nearest(const engine::GameObject& gate, glm::vec2 from, std::size_t& last) const;
};

}  // namespace game
