// The trails of all twenty levels as the shared map lays them: the ground levelled across each, no rock or tree on it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "game/content/TrailLine.h"
#include "game/content/TrailProps.h"

namespace game {

/// A run of a line's segments and the box round them, so a distance query skips runs that lie farther than
/// what it has already found.
struct SegmentRun {
  std::size_t first = 0;  ///< the run's segments start at this point of the line ...
  std::size_t last = 0;   ///< ... and end at this one
  glm::vec2 min{0.0f};    ///< metres, world x and z: the corner of the run's bounds ...
  glm::vec2 max{0.0f};    ///< ... and the opposite corner
};

/// One level's trail as the ground sees it.
struct LaidTrail {
  TrailLine line;
  int level = 0;                 ///< 1..kLevelCount: whose trail it is
  float halfWidth = 2.0f;        ///< metres of bare track either side of the line
  glm::vec2 min{0.0f};           ///< metres, world x and z: the corner of the line's bounds ...
  glm::vec2 max{0.0f};           ///< ... and the opposite corner
  std::vector<SegmentRun> runs;  ///< the line's segments in runs, in order
};

/// Metres from P (world x and z) to TRAIL's line, as DistanceToTrail measures it, or a value of at least WITHIN when
/// the line lies no nearer than that.
float DistanceToLaid(const LaidTrail& trail, glm::vec2 p, float within = INFINITY);

/// LINE of level LEVEL laid HALFWIDTH either side, its bounds taken.
LaidTrail Lay(TrailLine line, int level, float halfWidth);

/// Metres past a trail's verges that the ground lies level, and over which it then blends back into the hills.
inline constexpr float kLevelledMargin = 1.0f;
inline constexpr float kLevellingBlend = 6.0f;
/// Metres beyond a trail's verges that a rock or tree keeps clear of.
inline constexpr float kTrailClearing = 1.5f;

/// The trails of the level files 1..20, read once; a file that does not load lays no trail (the
/// start-up check refuses it).
const std::vector<LaidTrail>& ShippedTrails();

/// Levels HEIGHTS (the terrain grid's samples, as TerrainGrid lays them) across every trail of
/// TRAILS: within a trail's verges (and kLevelledMargin beyond) the ground takes the height of the nearest point of its
/// line (its source height, averaged over a few metres along the line), so the track keeps its slope along the line and
/// loses the slope across it; over kLevellingBlend beyond, it blends back. Where two trails come close (or two
/// stretches of one, far apart along it), only the nearer one's lead over the other levels the ground, so where both
/// are near it keeps its shape: neither tilts the other.
void LevelUnderTrails(const std::vector<LaidTrail>& trails, std::vector<float>& heights);

/// The level of the trail of TRAILS nearest P (world x and z) within WITHIN metres of its line; 0 for none.
int NearestLevel(const std::vector<LaidTrail>& trails, glm::vec2 p, float within);

/// Whether anything of radius RADIUS at P (world x and z) reaches within kTrailClearing of a
/// trail's verges.
bool OnATrail(const std::vector<LaidTrail>& trails, glm::vec2 p, float radius);

/// PROPS less those that reach within kTrailClearing of the verges of a trail of TRAILS other
/// than OWN: the free modes switch three levels on at once, and one's props must not block another's track.
std::vector<Prop> ClearOfOtherTrails(std::vector<Prop> props, const std::vector<LaidTrail>& trails,
                                     const TrailLine& own);

}  // namespace game
