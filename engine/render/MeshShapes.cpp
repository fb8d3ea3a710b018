// Shape generators: every shape is placed vertex by vertex into the one mesh being built.
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// The inverse transpose keeps normals square to their surface when PLACE scales unevenly: a scale
// of (2, 1, 1) halves a normal's x instead of doubling it. PLACE must be invertible, so no axis
// may be scaled to zero.
glm::mat3 NormalMatrix(const glm::mat4& place) { return glm::inverseTranspose(glm::mat3(place)); }

/// A frame whose y runs from A towards B, centred between them; LENGTH gets |B − A|.
glm::mat4 Between(glm::vec3 a, glm::vec3 b, float& length) {
  const glm::vec3 d = b - a;
  length = glm::length(d);
  // Coincident ends have no direction to divide out, so the frame then keeps the world's axes.
  const glm::quat turn = length > 0.0f ? glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), d / length) : glm::quat(1, 0, 0, 0);
  return glm::translate(glm::mat4(1.0f), 0.5f * (a + b)) * glm::mat4_cast(turn);
}

}  // namespace

// Returns 2 * (STEPS + 1) points, lowest first, as Lathe needs them. The equator comes twice, at
// -STRAIGHT and +STRAIGHT, and the band between the two copies is the capsule's straight wall.
// With STRAIGHT 0 the copies coincide and Lathe skips the band, which leaves a sphere.
std::vector<MeshBuilder::ProfilePoint> MeshBuilder::CapsuleProfile(float radius, float straight, int steps) {
  // From the bottom pole to the equator, then from the equator to the top pole; the poles sit
  // exactly on the axis, so the lathe closes them without slivers.
  std::vector<ProfilePoint> profile;
  for (int cap = 0; cap < 2; ++cap)
    for (int k = 0; k <= steps; ++k) {
      // With STEPS 2 the angles are -90, -45, 0 for the lower cap and 0, 45, 90 for the upper one.
      const float phi = kPi * (static_cast<float>(cap * steps + k) / static_cast<float>(2 * steps) - 0.5f);
      // The cosine of a rounded quarter turn need not be exactly zero, while Lathe compares the
      // radius with zero to drop collapsed triangles.
      const bool pole = (cap == 0 && k == 0) || (cap == 1 && k == steps);
      const float c = pole ? 0.0f : std::cos(phi), s = std::sin(phi);
      profile.push_back({radius * c, radius * s + (cap ? straight : -straight), c, s});
    }
  return profile;
}

// ANGLES are in degrees. A point is turned about z first, then x, then y, and moved last, because
// the matrix written last acts first.
glm::mat4 Place(glm::vec3 position, glm::vec3 angles) {
  const glm::vec3 r = glm::radians(angles);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, r.y, glm::vec3(0, 1, 0));
  m = glm::rotate(m, r.x, glm::vec3(1, 0, 0));
  return glm::rotate(m, r.z, glm::vec3(0, 0, 1));
}

// Appends one vertex and returns its index. NORMALS must be the NormalMatrix of the same PLACE;
// the result is normalised again because that matrix changes lengths under scale.
std::uint32_t MeshBuilder::Add(const glm::mat4& place, const glm::mat3& normals, glm::vec3 position, glm::vec3 normal,
                               glm::vec4 colour) {
  data_.vertices.push_back({glm::vec3(place * glm::vec4(position, 1.0f)), glm::normalize(normals * normal), colour});
  return static_cast<std::uint32_t>(data_.vertices.size() - 1);
}

// The corners go round the perimeter, counter-clockwise seen from outside; the quad is split along
// A to C.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  data_.indices.insert(data_.indices.end(), {a, b, c, a, c, d});
}

// Each face gets four vertices of its own, 24 in all, since a corner shared between faces could
// hold only one normal and the edges would shade as if rounded.
MeshBuilder& MeshBuilder::Box(const glm::mat4& place, glm::vec3 size, glm::vec4 colour) {
  const glm::mat3 normals = NormalMatrix(place);
  const glm::vec3 half = 0.5f * size;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = sign;
      // u × v = n, so the corners below run counter-clockwise seen from outside.
      u[(axis + 1) % 3] = half[(axis + 1) % 3];
      v[(axis + 2) % 3] = half[(axis + 2) % 3] * sign;
      const glm::vec3 c = n * half[axis];
      // Only the first index is kept: the next three calls append directly after it, so the order
      // of these four lines fixes the winding.
      const std::uint32_t a = Add(place, normals, c - u - v, n, colour);
      Add(place, normals, c + u - v, n, colour);
      Add(place, normals, c + u + v, n, colour);
      Add(place, normals, c - u + v, n, colour);
      AddQuad(a, a + 1, a + 2, a + 3);
    }
  return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(const glm::mat4& place, glm::vec3 size, float radius, glm::vec4 colour,
                                     int segments) {
  const glm::vec3 half = 0.5f * size;
  // A radius above half the thinnest side would turn the inner box inside out: for size (2, 1, 4)
  // a radius of 0.8 becomes 0.5.
  radius = std::min(radius, std::min({half.x, half.y, half.z}));
  // Without a radius the face points would lie on the inner box itself, and the normal below would
  // be the normalisation of a zero vector.
  if (radius <= 0.0f) return Box(place, size, colour);
  segments = std::max(segments, 1);
  const glm::mat3 normals = NormalMatrix(place);
  const glm::vec3 inner = half - radius;
  // Along one face axis: the rounded band at each end in SEGMENTS steps, the flat middle as one.
  auto samples = [&](float h, float in) {
    std::vector<float> s;
    // For h = 1, in = 0.75 and two segments this gives -1, -0.875, -0.75, and the next loop adds
    // 0.75, 0.875, 1.
    for (int k = 0; k <= segments; ++k) s.push_back(-h + (h - in) * static_cast<float>(k) / segments);
    for (int k = 0; k <= segments; ++k) s.push_back(in + (h - in) * static_cast<float>(k) / segments);
    return s;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const std::vector<float> us = samples(half[ua], inner[ua]), vs = samples(half[va], inner[va]);
      const std::uint32_t first = static_cast<std::uint32_t>(data_.vertices.size());
      for (float v : vs)
        for (float u : us) {
          glm::vec3 p(0.0f);
          p[axis] = sign * half[axis];
          p[ua] = u;
          p[va] = v;
          // Each face point pushed out from the inner box: faces meet on the 45° lines of
          // the edges and corners, so the seams close.
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          // P is at least RADIUS away from the inner box along the face axis, so the difference is
          // never zero. In the flat middle it points straight out and the point stays on the face;
          // at a corner it is the diagonal.
          const glm::vec3 n = glm::normalize(p - core);
          Add(place, normals, core + radius * n, n, colour);
        }
      const std::uint32_t row = static_cast<std::uint32_t>(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
          const std::uint32_t a = first + j * row + i;
          // U and V are not mirrored for the negative face as they are in Box, so the winding is
          // reversed here instead.
          if (sign > 0)
            AddQuad(a, a + 1, a + row + 1, a + row);
          else
            AddQuad(a, a + row, a + row + 1, a + 1);
        }
    }
  return *this;
}

// Turns PROFILE about the local y axis, one ring of vertices per point. The profile must run so
// that the outside lies to its right, with radius to the right and y up: from the bottom centre
// outwards, up the wall and back in. The reverse order would face every triangle inwards.
void MeshBuilder::Lathe(const glm::mat4& place, const std::vector<ProfilePoint>& profile, int sides, glm::vec4 colour) {
  sides = std::max(sides, 3);
  const glm::mat3 normals = NormalMatrix(place);
  const std::uint32_t first = static_cast<std::uint32_t>(data_.vertices.size());
  // The last vertex of a ring repeats the first one's angle, so the bands need no wrap-around
  // index.
  const std::uint32_t ring = static_cast<std::uint32_t>(sides + 1);
  for (const ProfilePoint& p : profile)
    for (int k = 0; k <= sides; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const float c = std::cos(a), s = std::sin(a);
      Add(place, normals, {p.radius * c, p.height, p.radius * s},
          {p.normalRadial * c, p.normalAxial, p.normalRadial * s}, colour);
    }
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    const ProfilePoint &lo = profile[i], &hi = profile[i + 1];
    // A hard edge repeats a point: no band between the two copies.
    if (lo.radius == hi.radius && lo.height == hi.height) continue;
    for (std::uint32_t k = 0; k < ring - 1; ++k) {
      const std::uint32_t a = first + i * ring + k, b = a + ring;
      // On the axis a whole ring falls on one point, so the triangle with its edge on that ring
      // has no area. A band touching the axis keeps one triangle per side, the others two.
      if (lo.radius > 0.0f) data_.indices.insert(data_.indices.end(), {a, b, a + 1});
      if (hi.radius > 0.0f) data_.indices.insert(data_.indices.end(), {a + 1, b, b + 1});
    }
  }
}

MeshBuilder& MeshBuilder::Cylinder(const glm::mat4& place, float diameter, float height, glm::vec4 colour, int sides) {
  const float r = 0.5f * diameter, h = 0.5f * height;
  // Both rims appear twice, once with the cap's normal and once with the wall's, which keeps the
  // edge sharp.
  Lathe(place, {{0, -h, 0, -1}, {r, -h, 0, -1}, {r, -h, 1, 0}, {r, h, 1, 0}, {r, h, 0, 1}, {0, h, 0, 1}}, sides,
        colour);
  return *this;
}

MeshBuilder& MeshBuilder::CylinderBetween(glm::vec3 a, glm::vec3 b, float diameter, glm::vec4 colour, int sides) {
  float length = 0.0f;
  // Between also fills LENGTH, so it has to run before the call that uses it.
  const glm::mat4 frame = Between(a, b, length);
  return Cylinder(frame, diameter, length, colour, sides);
}

MeshBuilder& MeshBuilder::Sphere(const glm::mat4& place, float diameter, glm::vec4 colour, int rings, int sectors) {
  // RINGS is split between the two halves and rounded down: 7 gives three steps each, six bands in
  // all.
  Lathe(place, CapsuleProfile(0.5f * diameter, 0.0f, std::max(rings / 2, 1)), sectors, colour);
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(const glm::mat4& place, float diameter, float height, glm::vec4 colour, int sides) {
  // HEIGHT includes both caps: diameter 1 and height 3 give a radius of 0.5 and a wall from -1 to
  // 1, with the poles at -1.5 and 1.5. A height below the diameter gives a sphere of that
  // diameter.
  Lathe(place, CapsuleProfile(0.5f * diameter, 0.5f * std::max(height - diameter, 0.0f), std::max(2, sides / 3)), sides,
        colour);
  return *this;
}

MeshBuilder& MeshBuilder::CapsuleBetween(glm::vec3 a, glm::vec3 b, float diameter, glm::vec4 colour, int sides) {
  float length = 0.0f;
  const glm::mat4 frame = Between(a, b, length);
  // A and B are the centres of the round ends, so the capsule reaches half a diameter past each;
  // Capsule takes the added diameter off again.
  return Capsule(frame, diameter, length + diameter, colour, sides);
}

MeshBuilder& MeshBuilder::Tyre(const glm::mat4& place, float diameter, float width, int lugs, float lugDepth,
                               glm::vec4 colour) {
  lugs = std::max(lugs, 2);
  // OUTER is the carcass radius below the blocks. A block is 2 * lugDepth high and centred on it,
  // so its top face reaches half of DIAMETER: 0.8 with lugs of 0.02 gives 0.38 plus 0.02.
  const float outer = 0.5f * diameter - lugDepth, w = 0.5f * width;
  // The two limits leave a flat tread of at least 0.4 of the width, and a sidewall from 0.55 to at
  // least 0.7 of OUTER, so the profile never folds back.
  const float shoulder = std::min(0.3f * width, 0.3f * outer), hub = 0.55f * outer;
  // The carcass turned about the axle (the lathe's y laid on x): sidewall, rounded shoulder,
  // tread, shoulder, sidewall; BETA runs from a sidewall's normal (0) to the tread's (90°).
  std::vector<ProfilePoint> profile{{hub, -w, 0, -1}};
  const int arc = 2;
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k <= arc; ++k) {
      // The second side counts down, so BETA runs 0, 45, 90, then 90, 45, 0 and the profile
      // crosses the tyre in one direction, as Lathe needs.
      const float beta = 0.5f * kPi * static_cast<float>(side ? arc - k : k) / static_cast<float>(arc);
      const float sign = side ? 1.0f : -1.0f, radial = std::sin(beta), axial = sign * std::cos(beta);
      profile.push_back(
          {outer - shoulder + shoulder * radial, sign * (w - shoulder) + shoulder * axial, radial, axial});
    }
  // The profile ends at the hub radius and not on the axle, so the middle stays open.
  profile.push_back({hub, w, 0, 1});
  const glm::mat4 axle = place * glm::rotate(glm::mat4(1.0f), -0.5f * kPi, glm::vec3(0, 0, 1));
  Lathe(axle, profile, lugs, colour);

  // Tread blocks in two rows, offset by half a pitch and angled into a chevron.
  const float pitch = 2.0f * kPi / static_cast<float>(lugs);
  const glm::vec3 block{0.42f * width, 2.0f * lugDepth, 0.45f * pitch * outer};
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < lugs; ++k) {
      // With 10 lugs the pitch is 36 degrees: one row stands at 0, 36, 72 and the other at 18, 54,
      // 90.
      const float a = pitch * (static_cast<float>(k) + 0.5f * static_cast<float>(row));
      const float x = (row ? 0.24f : -0.24f) * width;
      // The turn about the axle comes first, so that the move along y goes outwards from it and
      // the last turn twists the block about its own radius.
      glm::mat4 m = glm::rotate(place, a, glm::vec3(1, 0, 0));
      m = glm::translate(m, glm::vec3(x, outer, 0.0f));
      m = glm::rotate(m, glm::radians(row ? 22.0f : -22.0f), glm::vec3(0, 1, 0));
      Box(m, block, colour);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Torus(const glm::mat4& place, float diameter, float tube, glm::vec4 colour, int around,
                                int sides) {
  around = std::max(around, 3);
  sides = std::max(sides, 3);
  const glm::mat3 normals = NormalMatrix(place);
  // DIAMETER is measured over the outside of the tube: 1 with a tube of 0.2 gives a centre line of
  // radius 0.4 and a tube radius of 0.1. The ring lies in the local x-y plane.
  const float major = 0.5f * (diameter - tube), minor = 0.5f * tube;
  const auto first = static_cast<std::uint32_t>(data_.vertices.size());
  for (int i = 0; i <= around; ++i)
    for (int j = 0; j <= sides; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(around),
                  b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
      const glm::vec3 centre(std::cos(a) * major, std::sin(a) * major, 0.0f);
      const glm::vec3 n(std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b));
      Add(place, normals, centre + n * minor, n, colour);
    }
  const auto row = static_cast<std::uint32_t>(sides + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
      const std::uint32_t a = first + i * row + j, b = a + row;
      data_.indices.insert(data_.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return *this;
}

// The caps are fans from the first corner, so OUTLINE should be convex, or at least have every
// corner in plain view of the first. Fewer than three corners add nothing.
MeshBuilder& MeshBuilder::Prism(const glm::mat4& place, const std::vector<glm::vec2>& outline, float height,
                                glm::vec4 colour) {
  if (outline.size() < 3) return *this;
  // Counter-clockwise in the (x, z) plane, so each fan and side below faces out.
  std::vector<glm::vec2> ring = outline;
  float area = 0.0f;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
    // Sums to twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) gives +2 and stays
    // as it is; the same corners in reverse give -2.
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0.0f) std::reverse(ring.begin(), ring.end());
  const glm::mat3 normals = NormalMatrix(place);
  const float half = 0.5f * height;
  const auto count = static_cast<std::uint32_t>(ring.size());
  for (float y : {half, -half}) {
    const glm::vec3 n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
    const auto base = static_cast<std::uint32_t>(data_.vertices.size());
    for (glm::vec2 p : ring) Add(place, normals, {p.x, y, p.y}, n, colour);
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
      // Turning from x to z is clockwise seen from above, so the top fan swaps its last two
      // corners and the bottom one keeps the ring's order.
      if (y > 0.0f)
        data_.indices.insert(data_.indices.end(), {base, base + i + 1, base + i});
      else
        data_.indices.insert(data_.indices.end(), {base, base + i, base + i + 1});
    }
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const glm::vec2 a = ring[i], b = ring[(i + 1) % count];
    // Neighbouring corners must differ, the last and first included: an outline closed by
    // repeating its first corner would have a zero edge here, which has no direction.
    const glm::vec2 edge = glm::normalize(b - a);
    const glm::vec3 n(edge.y, 0.0f, -edge.x);
    const std::uint32_t first = Add(place, normals, {a.x, half, a.y}, n, colour);
    Add(place, normals, {b.x, half, b.y}, n, colour);
    Add(place, normals, {b.x, -half, b.y}, n, colour);
    Add(place, normals, {a.x, -half, a.y}, n, colour);
    AddQuad(first, first + 1, first + 2, first + 3);
  }
  return *this;
}

// Returns 0 for this mesh and k + 1 for coarser[k]. The last match wins, so the entries should be
// in rising order of `beyond`: with 50 and 120, a distance of 50 gives 0, 80 gives 1 and 200 gives
// 2. An entry without a mesh is passed over and the finer level stays.
std::size_t MeshData::DetailAt(float distance) const {
  std::size_t detail = 0;
  for (std::size_t k = 0; k < coarser.size(); ++k)
    if (distance > coarser[k].beyond && coarser[k].mesh) detail = k + 1;
  return detail;
}

std::shared_ptr<const MeshData> MeshBuilder::Build() const {
  // The mesh gets a copy, so shapes added to the builder later do not change it.
  auto mesh = std::make_shared<MeshData>(data_);
  if (!mesh->vertices.empty()) {
    // Starting from a real vertex and not from zero keeps the origin out of the bounds of a shape
    // that lies away from it.
    mesh->boundsMin = mesh->boundsMax = mesh->vertices.front().position;
    for (const MeshVertex& v : mesh->vertices) {
      mesh->boundsMin = glm::min(mesh->boundsMin, v.position);
      mesh->boundsMax = glm::max(mesh->boundsMax, v.position);
    }
  }
  return mesh;
}

}  // namespace engine
