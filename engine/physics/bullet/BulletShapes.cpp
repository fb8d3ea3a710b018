// Collider shapes to Bullet shapes, with the checks that keep bad data out of the world.
#include "engine/physics/bullet/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/bullet/BulletMath.h"

namespace engine {
namespace {

// Turns a collider description and its object's scale into a Bullet collision shape with a volume,
// or into a sentence saying why it cannot. BuildShape rejects unusable scales, then picks the
// Build overload for the shape held, which checks its data before Bullet sees it. Boxes, spheres,
// capsules and hulls take their scaled sizes into the shape, while meshes and heightfields are
// read in place, so their source arrays must stay alive and unmoved as long as the shape does.
constexpr float kPi = std::numbers::pi_v<float>;
/// Bullet's default hull margin (0.04 m) rounds a hull outward by that much; this keeps a
/// resting hull within a centimetre of its points while GJK stays robust.
constexpr float kHullMargin = 0.01f;
/// A flat heightfield still needs some thickness for its bounds.
constexpr float kMinHeightRange = 1e-3f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(glm::vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Measures the axis-aligned box around the shape, not the shape itself. A corner tetrahedron with
// 1 m edges along the axes counts as about 1 m³, though it fills a sixth of that.
float BoundsVolume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  return d.x() * d.y() * d.z();
}

std::variant<BuiltShape, std::string> Build(const BoxShape& box, glm::vec3 scale) {
  // Written as a negated "all above 0" so that a NaN size, which fails every comparison, is
  // refused too.
  if (!(box.size.x > 0 && box.size.y > 0 && box.size.z > 0))
    return fmt::format("a box needs a size above 0 on every axis, found {} {} {}", box.size.x, box.size.y, box.size.z);
  // Bullet takes half extents, and abs lets a mirroring scale through: size (2, 1, 4) at scale
  // (-1, 2, 1) gives (1, 1, 2), a volume of 16.
  glm::vec3 half = glm::abs(box.size * scale) * 0.5f;
  BuiltShape out;
  out.shape = std::make_unique<btBoxShape>(ToBt(half));
  out.volume = 8.0f * half.x * half.y * half.z;
  return out;
}

std::variant<BuiltShape, std::string> Build(const SphereShape& sphere, glm::vec3 scale) {
  if (!(sphere.radius > 0)) return fmt::format("a sphere needs a radius above 0, found {}", sphere.radius);
  // A Bullet sphere has one radius, so uneven scale takes the largest axis: radius 0.5 at scale
  // (1, -3, 2) becomes 1.5.
  float r = sphere.radius * MaxAbs(scale);
  BuiltShape out;
  out.shape = std::make_unique<btSphereShape>(r);
  out.volume = 4.0f / 3.0f * kPi * r * r * r;
  return out;
}

std::variant<BuiltShape, std::string> Build(const CapsuleShape& capsule, glm::vec3 scale) {
  if (!(capsule.radius > 0) || !(capsule.height >= 2.0f * capsule.radius))
    return fmt::format("a capsule needs a radius above 0 and a height of at least twice it, found radius {} height {}",
                       capsule.radius, capsule.height);
  // The capsule stands along y, so x and z scale its radius and y its height.
  float r = capsule.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  // Keeps the straight part from going negative when the radius outgrows the height: radius 0.5,
  // height 2 at scale (3, 1, 1) gives r 1.5 and h 3, a plain ball.
  float h = std::max(capsule.height * std::fabs(scale.y), 2.0f * r);
  BuiltShape out;
  // Bullet's height is the distance between the cap centres, so both caps come off the full
  // height.
  out.shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
  out.volume = kPi * r * r * (h - 2.0f * r) + 4.0f / 3.0f * kPi * r * r * r;
  return out;
}

std::variant<BuiltShape, std::string> Build(const ConvexHullShape& hull, glm::vec3 scale) {
  if (hull.points.size() < 4) return fmt::format("a convex hull needs at least 4 points, found {}", hull.points.size());
  auto shape = std::make_unique<btConvexHullShape>();
  for (glm::vec3 p : hull.points) {
    if (!Finite(p)) return std::string("a convex hull point is not a finite number");
    // Passing false puts off the bounds update, which would otherwise run for each point;
    // recalcLocalAabb does it once after the loop.
    shape->addPoint(ToBt(p * scale), false);
  }
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  BuiltShape out;
  out.volume = BoundsVolume(*shape);
  if (!(out.volume > 0)) return std::string("a convex hull's points all lie in one plane");
  out.shape = std::move(shape);
  return out;
}

std::variant<BuiltShape, std::string> Build(const MeshShape& mesh, glm::vec3 scale) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
    return fmt::format("a mesh needs three indices per triangle, found {}", mesh.indices.size());
  // Bullet does not check indices as it reads. This also refuses a mesh with no vertices, since
  // even index 0 is past the end, so taking the address of vertices[0] below is valid.
  for (std::uint32_t i : mesh.indices)
    if (i >= mesh.vertices.size())
      return fmt::format("a mesh index {} is past its {} vertices", i, mesh.vertices.size());
  for (glm::vec3 v : mesh.vertices)
    if (!Finite(v)) return std::string("a mesh vertex is not a finite number");
  static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "Bullet reads the vertices in place");
  BuiltShape out;
  // Bullet's interface takes non-const pointers but only reads through them.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh.indices.size() / 3),
      reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh.indices.data())),
      static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh.vertices.size()),
      const_cast<btScalar*>(&mesh.vertices[0].x), static_cast<int>(sizeof(glm::vec3)));
  // The shape keeps a raw pointer to out.mesh, so the two must travel together in the result.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true, true);
  // The vertices are shared with the collider's data, so the scale goes on the shape instead of
  // into them.
  shape->setLocalScaling(ToBt(scale));
  out.volume = BoundsVolume(*shape);
  out.shape = std::move(shape);
  out.concave = true;
  return out;
}

std::variant<BuiltShape, std::string> Build(const HeightfieldShape& field, glm::vec3 scale) {
  if (field.samplesX < 2 || field.samplesZ < 2)
    return fmt::format("a heightfield needs at least 2 by 2 samples, found {} by {}", field.samplesX, field.samplesZ);
  // Widened before multiplying so that large sample counts do not overflow int.
  std::size_t expected = static_cast<std::size_t>(field.samplesX) * static_cast<std::size_t>(field.samplesZ);
  if (field.heights.size() != expected)
    return fmt::format("a heightfield of {} by {} samples needs {} heights, found {}", field.samplesX, field.samplesZ,
                       expected, field.heights.size());
  if (!(field.size.x > 0 && field.size.y > 0))
    return fmt::format("a heightfield needs a size above 0, found {} by {}", field.size.x, field.size.y);
  if (!std::all_of(field.heights.begin(), field.heights.end(), [](float h) { return std::isfinite(h); }))
    return std::string("a heightfield height is not a finite number");
  auto [lo, hi] = std::minmax_element(field.heights.begin(), field.heights.end());
  // A field level at 5 gets the range 5 to 5.001.
  float minH = *lo, maxH = std::max(*hi, *lo + kMinHeightRange);
  // y up: Bullet's ray accelerator for heightfields only works for this axis (bullet3 #2032, #2204).
  constexpr int kUpAxis = 1;
  auto shape = std::make_unique<btHeightfieldTerrainShape>(field.samplesX, field.samplesZ, field.heights.data(), minH,
                                                           maxH, kUpAxis, false);
  // N samples span N - 1 gaps, so 5 samples over 8 m lie 2 m apart. Bullet's grid has unit
  // spacing, and the local scaling stretches it to this; the two-sample minimum above rules out a
  // division by zero.
  glm::vec2 spacing = field.size / glm::vec2(field.samplesX - 1, field.samplesZ - 1);
  shape->setLocalScaling(ToBt(glm::vec3(spacing.x, 1.0f, spacing.y) * scale));
  shape->buildAccelerator();
  BuiltShape out;
  // Bullet centres a heightfield on the middle of its bounds, while the data starts at a corner.
  // An 8 by 8 m field with heights 0 to 4 gets (4, 2, 4); the object's scale is not included.
  out.originOffset = {field.size.x * 0.5f, (minH + maxH) * 0.5f, field.size.y * 0.5f};
  out.volume = BoundsVolume(*shape);
  out.shape = std::move(shape);
  out.concave = true;
  return out;
}

}  // namespace

std::variant<BuiltShape, std::string> BuildShape(const ColliderShape& shape, glm::vec3 scale) {
  // Zero has to be caught here because the overloads check sizes before scaling them. Negative
  // scales pass.
  if (!Finite(scale) || scale.x == 0 || scale.y == 0 || scale.z == 0)
    return fmt::format("its object's scale {} {} {} flattens it", scale.x, scale.y, scale.z);
  return std::visit([&](const auto& s) { return Build(s, scale); }, shape);
}

}  // namespace engine
