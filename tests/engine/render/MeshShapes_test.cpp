// Code-built shapes are closed, face outwards, have the size asked for and stand where placed.
#include "engine/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

namespace {

using engine::MeshBuilder;
using engine::MeshData;
using engine::Place;

// Shapes are built through MeshBuilder and judged by measurement instead of by listing vertices.
// Volume and FlippedTriangles reduce a mesh to a number each, and the parameterised Shapes test
// compares those and the bounds with the ideal solid described by each ShapeCase. Two further
// tests cover what that table cannot express: the tread of a tyre, and several shapes merged into
// one mesh.
constexpr float kPi = 3.14159265f;
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

/// Signed volume by the divergence theorem: exact for a closed mesh wound counter-clockwise
/// from outside, negative when turned inside out, short when a face is missing.
double Volume(const MeshData& m) {
  double v = 0.0;
  // Written as i + 2 < size so that an empty mesh gives zero; size - 2 would wrap round, being
  // unsigned.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                     c = m.vertices[m.indices[i + 2]].position;
    // Each triangle and the origin span a tetrahedron of signed volume a·(b×c)/6. The origin may
    // lie outside the mesh: for the Box case the face at x = 1.5 adds 1.5 * 6 / 3 = 3 and the one
    // at x = 0.5 takes away 1, leaving 2, and with 2 each from y and z the sum is 6.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

/// Triangles whose winding disagrees with their vertices' normals: those a lit face would
/// shade from the wrong side.
int FlippedTriangles(const MeshData& m) {
  int flipped = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // For counter-clockwise corners this points towards the viewer; its length is twice the
    // triangle's area.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area, such as one collapsed at a pole, has no facing. Its dot product
    // would be about zero and be counted as flipped below.
    if (glm::length(face) < 1e-9f) continue;
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++flipped;
  }
  return flipped;
}

// One row of the suite: a function that adds the shape to an empty builder, and the measurements
// the finished mesh must have.
struct ShapeCase {
  std::string name;
  std::function<void(MeshBuilder&)> build;
  double volume;     ///< m³ of the ideal shape
  double tolerance;  ///< share of it the tessellation may miss
  // Bounds are held to 1e-4 whatever the tolerance above, so a round shape needs vertices right at
  // its extremes along the axes. Segment counts divisible by four, such as 64, make that possible.
  glm::vec3 boundsMin;
  glm::vec3 boundsMax;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ShapeCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreClosedOutwardFacingAndOfTheirSize) {
  const ShapeCase& c = GetParam();
  MeshBuilder b;
  c.build(b);
  const auto mesh = b.Build();
  // This and the index check are ASSERTs because the helpers below index the vertices unchecked; a
  // bad index must end the test before they run.
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  // The tolerance is a share of the volume. A 64-sided cylinder falls about 0.16% short of the
  // round one, well within its 0.5%.
  EXPECT_NEAR(Volume(*mesh), c.volume, c.volume * c.tolerance) << "closed, wound outwards, of the asked size";
  EXPECT_EQ(FlippedTriangles(*mesh), 0);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh->boundsMin[axis], c.boundsMin[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(mesh->boundsMax[axis], c.boundsMax[axis], 1e-4f) << "axis " << axis;
  }
  // FlippedTriangles looks only at the sign of a dot product, so normals of the wrong length would
  // pass it.
  for (const auto& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

/// m³ of a box of extents A × B × C whose edges and corners are rounded by R.
double RoundedVolume(double a, double b, double c, double r) {
  // These are the extents of the flat core, so r may be at most half the smallest extent.
  const double x = a - 2 * r, y = b - 2 * r, z = c - 2 * r;
  // The terms are the core, six face slabs, twelve quarter cylinders along the edges and eight
  // corner pieces that make one ball. For 1 × 2 × 3 with r = 0.1 that is 4.032 + 1.744 + 0.170 +
  // 0.004, about 5.950. A sharp box of 6 would miss by 0.05, far over the 0.006 allowed.
  return x * y * z + 2 * r * (x * y + y * z + x * z) + kPi * r * r * (x + y + z) + 4.0 / 3.0 * kPi * r * r * r;
}

INSTANTIATE_TEST_SUITE_P(
    MeshShapes, Shapes,
    ::testing::Values(ShapeCase{"Box",
                                [](MeshBuilder& b) {
                                  // The extents are full sizes about the placed centre: x runs
                                  // over 1 ± 0.5, y over 2 ± 1 and z over 3 ± 1.5.
                                  b.Box(Place({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}, kRed);
                                },
                                6.0,
                                1e-5,
                                {0.5f, 1.0f, 1.5f},
                                {1.5f, 3.0f, 4.5f}},
                      // Turned 90° about y: its x and z extents swap.
                      ShapeCase{"TurnedBox",
                                [](MeshBuilder& b) {
                                  b.Box(Place({}, {0.0f, 90.0f, 0.0f}), {1.0f, 2.0f, 3.0f}, kRed);
                                },
                                6.0,
                                1e-5,
                                {-1.5f, -1.0f, -0.5f},
                                {1.5f, 1.0f, 0.5f}},
                      ShapeCase{"RoundedBox",
                                [](MeshBuilder& b) {
                                  b.RoundedBox(glm::mat4(1.0f), {1.0f, 2.0f, 3.0f}, 0.1f, kRed, 6);
                                },
                                RoundedVolume(1.0, 2.0, 3.0, 0.1),
                                1e-3,
                                {-0.5f, -1.0f, -1.5f},
                                {0.5f, 1.0f, 1.5f}},
                      ShapeCase{"Cylinder",
                                [](MeshBuilder& b) { b.Cylinder(glm::mat4(1.0f), 1.0f, 2.0f, kRed, 64); },
                                kPi * 0.25 * 2.0,
                                5e-3,
                                {-0.5f, -1.0f, -0.5f},
                                {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"CylinderBetween",
                                [](MeshBuilder& b) {
                                  // The 0.5 is a diameter, hence bounds of ± 0.25 and 0.0625 as
                                  // the squared radius. The ends stop exactly at the two given
                                  // points.
                                  b.CylinderBetween({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 3.0f}, 0.5f, kRed, 64);
                                },
                                kPi * 0.0625 * 2.0,
                                5e-3,
                                {-0.25f, -0.25f, 1.0f},
                                {0.25f, 0.25f, 3.0f}},
                      // Straight down: the one direction a turn from +y cannot take by the shortest arc.
                      ShapeCase{"CylinderStraightDown",
                                [](MeshBuilder& b) {
                                  b.CylinderBetween({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.5f, kRed, 64);
                                },
                                kPi * 0.0625 * 2.0,
                                5e-3,
                                {-0.25f, 0.0f, -0.25f},
                                {0.25f, 2.0f, 0.25f}},
                      ShapeCase{"Sphere",
                                [](MeshBuilder& b) { b.Sphere(glm::mat4(1.0f), 2.0f, kRed, 32, 64); },
                                4.0 / 3.0 * kPi,
                                1e-2,
                                {-1.0f, -1.0f, -1.0f},
                                {1.0f, 1.0f, 1.0f}},
                      // End to end 3 m along y: a 1 m cylinder between two hemispheres of 1 m radius.
                      ShapeCase{"Capsule",
                                [](MeshBuilder& b) { b.Capsule(glm::mat4(1.0f), 2.0f, 3.0f, kRed, 64); },
                                4.0 / 3.0 * kPi + kPi,
                                1e-2,
                                {-1.0f, -1.5f, -1.0f},
                                {1.0f, 1.5f, 1.0f}},
                      ShapeCase{"CapsuleBetween",
                                [](MeshBuilder& b) {
                                  // The points are the centres of the round ends, so the shape
                                  // reaches half a diameter beyond them, to x = ± 1.5. Capsule
                                  // above takes its overall length instead.
                                  b.CapsuleBetween({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f, kRed, 64);
                                },
                                4.0 / 3.0 * kPi * 0.125 + kPi * 0.25 * 2.0,
                                1e-2,
                                {-1.5f, -0.5f, -0.5f},
                                {1.5f, 0.5f, 0.5f}},
                      // A ring 2 m across with a tube 0.4 m thick: 2 pi^2 R r^2.
                      ShapeCase{"Torus",
                                [](MeshBuilder& b) { b.Torus(glm::mat4(1.0f), 2.0f, 0.4f, kRed, 96, 32); },
                                2.0 * kPi* kPi * 0.8 * 0.04,
                                1e-2,
                                {-1.0f, -1.0f, -0.2f},
                                {1.0f, 1.0f, 0.2f}},
                      // The same triangle outlined either way round faces outwards.
                      ShapeCase{"PrismClockwise",
                                [](MeshBuilder& b) {
                                  // Outline points are x and z, and the thickness is centred on y.
                                  // The triangle's area is 2 * 1 / 2 = 1, which at 0.5 thick gives
                                  // the volume of 0.5.
                                  b.Prism(glm::mat4(1.0f), {{0.0f, 0.0f}, {0.0f, 1.0f}, {2.0f, 0.0f}}, 0.5f, kRed);
                                },
                                0.5,
                                1e-5,
                                {0.0f, -0.25f, 0.0f},
                                {2.0f, 0.25f, 1.0f}},
                      ShapeCase{
                          "PrismCounterClockwise",
                          [](MeshBuilder& b) {
                            b.Prism(Place({0.0f, 1.0f, 0.0f}), {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 1.0f}}, 0.5f, kRed);
                          },
                          0.5,
                          1e-5,
                          {0.0f, 0.75f, 0.0f},
                          {2.0f, 1.25f, 1.0f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// The tyre is 0.6 across and 0.24 wide with lugs 0.025 high, so the tread's outside lies at radius
// 0.3 and its floor at 0.3 - 0.025 = 0.275.
TEST(MeshShapes, ATyreRollsAboutXWithItsTreadOnTheOutsideDiameter) {
  MeshBuilder b;
  b.Tyre(glm::mat4(1.0f), 0.6f, 0.24f, 14, 0.025f, kRed);
  const auto tyre = b.Build();
  EXPECT_EQ(FlippedTriangles(*tyre), 0);
  EXPECT_NEAR(tyre->boundsMax.x - tyre->boundsMin.x, 0.24f, 0.01f) << "the width lies along the axle";
  // The lugs reach the diameter; between them the carcass stands lower.
  for (int axis : {1, 2}) {
    EXPECT_NEAR(tyre->boundsMax[axis], 0.3f, 0.01f);
    EXPECT_NEAR(tyre->boundsMin[axis], -0.3f, 0.01f);
  }
  int onCarcass = 0;
  for (const auto& v : tyre->vertices) {
    // Distance from the axle, which runs along x, so x plays no part.
    const float r = std::hypot(v.position.y, v.position.z);
    EXPECT_LE(r, 0.3f + 0.01f);
    if (std::abs(r - 0.275f) < 1e-3f) ++onCarcass;
  }
  EXPECT_GT(onCarcass, 0) << "the tread's floor between the lugs";
}

TEST(MeshShapes, MergedShapesKeepTheirOwnColours) {
  const glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
  MeshBuilder b;
  b.Box(glm::mat4(1.0f), glm::vec3(1.0f), kRed);
  // Taken between the two shapes, this is the index of the sphere's first vertex. The loop below
  // relies on the builder appending vertices in the order of the calls.
  const std::size_t boxVertices = b.VertexCount();
  b.Sphere(Place({3.0f, 0.0f, 0.0f}), 1.0f, blue);
  const auto mesh = b.Build();
  for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
    EXPECT_EQ(mesh->vertices[i].colour, i < boxVertices ? kRed : blue) << "vertex " << i;
    if (i >= boxVertices) {
      // The sphere spans x from 2.5 to 3.5 and the box ends at 0.5, so 2.4 separates them with
      // room for rounding.
      EXPECT_GT(mesh->vertices[i].position.x, 2.4f) << "the sphere stands where it was placed";
    }
  }
  // The bounds must cover both shapes: the upper end comes from the sphere and the lower from the
  // box.
  EXPECT_NEAR(mesh->boundsMax.x, 3.5f, 1e-4f);
  EXPECT_NEAR(mesh->boundsMin.x, -0.5f, 1e-4f);
}

}  // namespace
