// The unit shapes a mesh renderer's primitive draws, in as many facets as its distance calls for.
#pragma once

#include <array>
#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/LitMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Facets of the unit shapes' curves by how far a prop stands (see StaticBatcher's distances):
/// trees and rocks far off cover a few pixels, and every triangle costs a software rasteriser alike.
struct PrimitiveFacets {
  int rings;    ///< a sphere's, pole to pole
  int sectors;  ///< a sphere's, around
  int sides;    ///< a cylinder's
};
inline constexpr std::array<PrimitiveFacets, 3> kPropFacets{{{12, 18, 20}, {5, 8, 7}, {3, 6, 5}}};

/// Unit shapes: a 1 m cube, a sphere and a cylinder of 1 m diameter and height, a 1 m plane;
/// a capsule draws as the cylinder, a model asset as the sphere. DETAIL indexes kPropFacets:
/// 0 near, then fewer facets for afar.
LitMesh BuildPrimitive(PrimitiveKind kind, std::size_t detail = 0);

/// Squares spanning 0..1 on x and y, for shaders that place each corner themselves.
LitMesh UnitGrid(int cellsX, int cellsY);

/// The shape's own size on top of the object's matrix.
glm::vec3 ShapeScale(const Mesh& mesh);

/// Metres in the shape's scaled frame: the box every drawn vertex lies in (a unit primitive
/// spans -0.5..0.5 on each axis; a built mesh its own bounds).
struct ShapeBox {
  glm::vec3 centre{0.0f};
  glm::vec3 half{0.5f};
};
ShapeBox ShapeBoxOf(const Mesh& mesh);

/// Metres: a radius round MODEL's image of a box's centre that holds the box of half extents HALF.
float BoundingRadius(const glm::mat4& model, glm::vec3 half);

}  // namespace engine
