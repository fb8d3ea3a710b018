// The track drawn along a trail's line: bare ground in the surface's colours, ruts, and edges that fade into the
// ground.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/MeshShapes.h"
#include "game/content/LevelData.h"
#include "game/content/TrailLine.h"

namespace game {

/// metres the track lies above the terrain, so the ground never shows through it
inline constexpr float kTrailLift = 0.1f;
/// metres either side of the bare track over which its colour fades into the ground's
inline constexpr float kTrailVerge = 1.0f;

/// The colours of one surface (RGB in 0..1, alpha 1), multiplied by a plain white material.
struct TrailColours {
  glm::vec4 track;  ///< the bare track
  glm::vec4 rut;    ///< the two wheel ruts, darker
  glm::vec4 verge;  ///< the outer edge: the ground the track fades into
};
/// SURFACE's colours, its verge the colour of GROUND (a snow trail's verge is snow on either).
TrailColours ColoursOf(TrailSurface surface, TrailGround ground = TrailGround::Grass);

/// A strip over the terrain along LINE, LOOK's width of bare track plus kTrailVerge each side,
/// every vertex kTrailLift above GroundHeight, facing up, with two ruts a quad's track apart.
std::shared_ptr<const engine::MeshData> TrailMesh(const TrailLine& line, const TrailLook& look);

/// metres of line one piece of a drawn trail covers: a piece out of view or past the draw
/// distance is left out, as a chunk of the ground is
inline constexpr float kTrailPieceLength = 60.0f;

/// TrailMesh cut across into pieces of about PIECELENGTH metres along LINE (at least one), in
/// order, each sharing its last row with the next piece's first.
std::vector<std::shared_ptr<const engine::MeshData>> TrailPieces(const TrailLine& line, const TrailLook& look,
                                                                 float pieceLength = kTrailPieceLength);

}  // namespace game
