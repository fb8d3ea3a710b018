// The track's strip: rows across the line at each of its points, columns from verge to verge.
#include "game/content/TrailMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>

#include "game/content/World.h"

namespace game {
namespace {

/// metres from the line to the middle of each rut: about half a quad's track
constexpr float kRutOffset = 0.55f;
constexpr float kRutHalfWidth = 0.25f;  ///< metres

/// Where a column lies across the strip and which colour it takes.
struct Column {
  float offset;  ///< metres to the right of the line
  enum { Verge, Track, Rut } colour;
};

std::array<Column, 11> Columns(float halfWidth) {
  const float h = std::max(halfWidth, kRutOffset + kRutHalfWidth + 0.1f);
  return {{{-h - kTrailVerge, Column::Verge},
           {-h, Column::Track},
           {-kRutOffset - kRutHalfWidth, Column::Track},
           {-kRutOffset, Column::Rut},
           {-kRutOffset + kRutHalfWidth, Column::Track},
           {0.0f, Column::Track},
           {kRutOffset - kRutHalfWidth, Column::Track},
           {kRutOffset, Column::Rut},
           {kRutOffset + kRutHalfWidth, Column::Track},
           {h, Column::Track},
           {h + kTrailVerge, Column::Verge}}};
}

glm::vec3 GroundNormal(float x, float z) {
  const float d = 0.5f * kTerrainSpacing;
  return glm::normalize(glm::vec3(GroundHeight(x - d, z) - GroundHeight(x + d, z), 2.0f * d,
                                  GroundHeight(x, z - d) - GroundHeight(x, z + d)));
}

/// 0.9..1.1 along the line: worn and less worn stretches, so the ruts read as marks rather than paint.
float Wear(float along) { return 1.0f + 0.06f * std::sin(0.9f * along) + 0.04f * std::sin(0.23f * along + 1.3f); }

/// The line turns right at point I (false at its ends and on the straight).
bool TurnsRight(const TrailLine& line, std::size_t i) {
  if (i == 0 || i + 1 >= line.points.size()) return false;
  const glm::vec2 a = line.points[i] - line.points[i - 1], b = line.points[i + 1] - line.points[i];
  return a.x * b.y - a.y * b.x < 0.0f;
}

/// Metres: how far to the inside of its bend at point I the strip may reach, 0.8 of the bend's
/// radius there (the bend of three points at most kTrailStep apart); unbounded on the straight.
float InsideReach(const TrailLine& line, std::size_t i) {
  if (i == 0 || i + 1 >= line.points.size()) return INFINITY;
  const glm::vec2 a = line.points[i] - line.points[i - 1], b = line.points[i + 1] - line.points[i];
  const float turn = std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
  if (turn < 1e-4f) return INFINITY;
  return 0.8f * 0.5f * (glm::length(a) + glm::length(b)) / turn;
}

}  // namespace

TrailColours ColoursOf(TrailSurface surface, TrailGround ground) {
  const glm::vec4 grass{0.42f, 0.55f, 0.28f, 1.0f}, snow{0.93f, 0.95f, 1.0f, 1.0f};
  const glm::vec4 verge = ground == TrailGround::Snow || surface == TrailSurface::Snow ? snow : grass;
  switch (surface) {
    case TrailSurface::Snow: return {{0.68f, 0.72f, 0.80f, 1.0f}, {0.46f, 0.51f, 0.61f, 1.0f}, verge};
    case TrailSurface::Rock: return {{0.55f, 0.53f, 0.50f, 1.0f}, {0.40f, 0.39f, 0.37f, 1.0f}, verge};
    case TrailSurface::Dirt: break;
  }
  return {{0.52f, 0.40f, 0.26f, 1.0f}, {0.36f, 0.27f, 0.17f, 1.0f}, verge};
}

std::vector<std::shared_ptr<const engine::MeshData>> TrailPieces(const TrailLine& line, const TrailLook& look,
                                                                 float pieceLength) {
  std::vector<std::shared_ptr<const engine::MeshData>> pieces;
  if (line.points.size() < 2) {
    pieces.push_back(std::make_shared<engine::MeshData>());
    return pieces;
  }
  const TrailColours colours = ColoursOf(look.surface, look.ground);
  const auto columns = Columns(0.5f * look.width);
  const std::size_t n = line.points.size();
  // Every row of the whole strip first, so a piece's edges meet its neighbours' exactly.
  std::vector<engine::MeshVertex> rows;
  std::vector<float> alongAt;
  float along = 0.0f;
  glm::vec2 forward(0.0f, 1.0f);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) along += glm::distance(line.points[i], line.points[i - 1]);
    alongAt.push_back(along);
    // A hairpin can fold the line back on itself: keep the last direction there.
    const glm::vec2 chord = line.points[std::min(i + 1, n - 1)] - line.points[i > 0 ? i - 1 : 0];
    if (glm::length(chord) > 1e-3f) forward = glm::normalize(chord);
    const glm::vec2 right(forward.y, -forward.x);
    // The tightest of this row's bend and its neighbours': a row that narrows less than the one
    // beside it would fold a sliver of the strip over.
    const float inside =
        std::min({InsideReach(line, i), i > 0 ? InsideReach(line, i - 1) : INFINITY, InsideReach(line, i + 1)});
    const float wear = Wear(along);
    for (const Column& c : columns) {
      // On the inside of a tight bend the strip narrows rather than folding over itself.
      const float offset = TurnsRight(line, i) ? std::min(c.offset, inside) : std::max(c.offset, -inside);
      const glm::vec2 p = line.points[i] + offset * right;
      engine::MeshVertex v;
      v.position = {p.x, GroundHeight(p.x, p.y) + kTrailLift, p.y};
      v.normal = GroundNormal(p.x, p.y);
      v.colour = c.colour == Column::Verge ? colours.verge
                 : c.colour == Column::Rut ? glm::vec4(glm::vec3(colours.rut) * wear, 1.0f)
                                           : glm::vec4(glm::vec3(colours.track) * (2.0f - wear), 1.0f);
      rows.push_back(v);
    }
  }
  // Row i to row i + 1 runs along the line and column j to j + 1 to its right: (a, b, c) and
  // (c, b, d) wind counter-clockwise seen from above.
  const auto width = static_cast<std::uint32_t>(columns.size());
  std::size_t first = 0;
  while (first + 1 < n) {
    std::size_t last = first + 1;
    while (last + 1 < n && alongAt[last] - alongAt[first] < pieceLength) ++last;
    auto mesh = std::make_shared<engine::MeshData>();
    mesh->boundsMin = glm::vec3(INFINITY);
    mesh->boundsMax = glm::vec3(-INFINITY);
    for (std::size_t k = first * width; k < (last + 1) * width; ++k) {
      mesh->vertices.push_back(rows[k]);
      mesh->boundsMin = glm::min(mesh->boundsMin, rows[k].position);
      mesh->boundsMax = glm::max(mesh->boundsMax, rows[k].position);
    }
    for (std::uint32_t row = 0; row < last - first; ++row)
      for (std::uint32_t j = 0; j + 1 < width; ++j) {
        const std::uint32_t a = row * width + j, b = a + width, c = a + 1, d = b + 1;
        mesh->indices.insert(mesh->indices.end(), {a, b, c, c, b, d});
      }
    pieces.push_back(std::move(mesh));
    first = last;
  }
  return pieces;
}

std::shared_ptr<const engine::MeshData> TrailMesh(const TrailLine& line, const TrailLook& look) {
  return TrailPieces(line, look, INFINITY).front();
}

}  // namespace game
