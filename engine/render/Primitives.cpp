// Unit boxes, planes, spheres and cylinders as lit vertices, grained along their own surface.
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

// Turns a mesh's kind into triangles and gives the scale and bounds that go with them.
// BuildPrimitive picks a facet row and lets the Add helpers append to one vertex and one index
// list, which Grained turns into the mesh. The shapes stay unit sized, so one copy serves props of
// different sizes once ShapeScale is multiplied into the matrix. UnitGrid stands apart and fills
// its mesh directly.
constexpr float kPi = 3.14159265f;

void AddQuad(std::vector<LitVertex>& v, std::vector<unsigned>& idx, glm::vec3 centre, glm::vec3 u, glm::vec3 w,
             glm::vec3 n) {
  // Taken before the corners go in, so the indices stay right when the list already holds other
  // quads: a box's second face starts at 4.
  unsigned base = static_cast<unsigned>(v.size());
  v.push_back({centre - u - w, n});
  v.push_back({centre + u - w, n});
  v.push_back({centre + u + w, n});
  v.push_back({centre - u + w, n});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddBox(std::vector<LitVertex>& v, std::vector<unsigned>& idx) {
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), w(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      // The sign flips w along with the normal, so u cross w points out of the box on both faces
      // of an axis: y cross z gives +x, y cross -z gives -x.
      w[(axis + 2) % 3] = 0.5f * sign;
      AddQuad(v, idx, n * 0.5f, u, w, n);
    }
}

void AddSphere(std::vector<LitVertex>& v, std::vector<unsigned>& idx, const PrimitiveFacets& facets) {
  const int rings = facets.rings, sectors = facets.sectors;
  // Both loops include their end, so the last column repeats the first at a full turn and a + 1
  // needs no wrap. With 3 rings and 6 sectors that makes 4 * 7 = 28 vertices.
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= sectors; ++s) {
      float phi = kPi * static_cast<float>(r) / rings, theta = 2.0f * kPi * static_cast<float>(s) / sectors;
      glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      v.push_back({n * 0.5f, n});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      unsigned a = static_cast<unsigned>(r * (sectors + 1) + s), b = a + sectors + 1;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void AddCylinder(std::vector<LitVertex>& v, std::vector<unsigned>& idx, const PrimitiveFacets& facets) {
  const int sides = facets.sides;
  for (int s = 0; s <= sides; ++s) {
    float theta = 2.0f * kPi * static_cast<float>(s) / sides;
    glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
    // Bottom and top alternate, so side s has its bottom at 2s and its top at 2s + 1.
    v.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
    v.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
  }
  for (int s = 0; s < sides; ++s) {
    unsigned a = static_cast<unsigned>(2 * s);
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  // The caps repeat the rim because their normals point along y, not outward. With 5 sides the
  // wall takes vertices 0..11, and the cap centres land at 12 and 19.
  for (float y : {-0.5f, 0.5f}) {
    unsigned centre = static_cast<unsigned>(v.size());
    v.push_back({{0, y, 0}, {0, y * 2.0f, 0}});
    for (int s = 0; s <= sides; ++s) {
      float theta = 2.0f * kPi * static_cast<float>(s) / sides;
      v.push_back({{0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, {0, y * 2.0f, 0}});
    }
    for (int s = 0; s < sides; ++s) {
      unsigned a = centre + 1 + static_cast<unsigned>(s);
      // Seen from above, the rim order runs the opposite way than from below, so the top cap swaps
      // two corners to face up.
      if (y > 0)
        idx.insert(idx.end(), {centre, a + 1, a});
      else
        idx.insert(idx.end(), {centre, a, a + 1});
    }
  }
}

}  // namespace

LitMesh BuildPrimitive(PrimitiveKind kind, std::size_t detail) {
  // Not range checked: detail must be below kPropFacets.size().
  const PrimitiveFacets& facets = kPropFacets[detail];
  std::vector<LitVertex> v;
  std::vector<unsigned> idx;
  switch (kind) {
    case PrimitiveKind::Box: AddBox(v, idx); break;
    case PrimitiveKind::Plane:
      AddQuad(v, idx, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0, 1, 0));
      break;
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Custom:
    case PrimitiveKind::Built: AddSphere(v, idx, facets); break;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Terrain: AddCylinder(v, idx, facets); break;
  }
  return Grained(std::move(v), std::move(idx));
}

// Both counts must be at least 1, since they divide the coordinates.
LitMesh UnitGrid(int cellsX, int cellsY) {
  LitMesh m;
  for (int y = 0; y <= cellsY; ++y)
    for (int x = 0; x <= cellsX; ++x)
      m.vertices.push_back({{static_cast<float>(x) / static_cast<float>(cellsX),
                             static_cast<float>(y) / static_cast<float>(cellsY), 0.0f},
                            {0.0f, 0.0f, 1.0f}});
  for (int y = 0; y < cellsY; ++y)
    for (int x = 0; x < cellsX; ++x) {
      const unsigned a = static_cast<unsigned>(y * (cellsX + 1) + x), b = a + static_cast<unsigned>(cellsX) + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

glm::vec3 ShapeScale(const Mesh& mesh) {
  switch (mesh.kind) {
    case PrimitiveKind::Sphere: return glm::vec3(mesh.size.x);
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule: return {mesh.size.x, mesh.size.y, mesh.size.x};
    // The flat axis keeps 1 whatever size.y holds, since a zero there would leave a matrix with no
    // inverse for the normals.
    case PrimitiveKind::Plane: return {mesh.size.x, 1.0f, mesh.size.z};
    case PrimitiveKind::Custom:
    case PrimitiveKind::Terrain:
    case PrimitiveKind::Built: return glm::vec3(1.0f);
    case PrimitiveKind::Box: break;
  }
  return mesh.size;
}

ShapeBox ShapeBoxOf(const Mesh& mesh) {
  // Without built geometry the default box applies: centre 0, half extents 0.5.
  if (mesh.kind != PrimitiveKind::Built || !mesh.built) return {};
  return {0.5f * (mesh.built->boundsMin + mesh.built->boundsMax),
          0.5f * (mesh.built->boundsMax - mesh.built->boundsMin)};
}

// The longest matrix column is the largest axis scale, which bounds the stretch as long as the
// columns are at right angles. Half extents of 0.5 have length 0.87, so scales 2, 1, 1 give about
// 1.73.
float BoundingRadius(const glm::mat4& model, glm::vec3 half) {
  return glm::length(half) * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                       glm::length(glm::vec3(model[2]))});
}

}  // namespace engine
