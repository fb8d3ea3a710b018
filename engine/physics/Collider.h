// Collision shapes on objects: solid colliders and trigger volumes, static or part of a body.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
struct ColliderBackend;

/// A box centred on the collider's centre, along the object's axes.
struct BoxShape {
  glm::vec3 size{1.0f};  ///< metres, full extents along the object's x, y and z
};

struct SphereShape {
  float radius = 0.5f;  ///< metres
};

/// A capsule along the object's y axis.
struct CapsuleShape {
  float radius = 0.5f;  ///< metres
  float height = 2.0f;  ///< metres, end to end with both caps; at least twice the radius
};

/// The convex hull of a point cloud.
struct ConvexHullShape {
  std::vector<glm::vec3> points = {};  ///< metres, object space; at least four, not all in one plane
};

/// A triangle mesh: ground and walls, or a kinematic body. A dynamic body cannot carry one.
struct MeshShape {
  std::vector<glm::vec3> vertices = {};     ///< metres, object space
  std::vector<std::uint32_t> indices = {};  ///< three vertex indices per triangle
};

/// Terrain: a grid of heights over the object's x and z, y up, from the collider's centre.
struct HeightfieldShape {
  int samplesX = 2;                 ///< grid points along x, at least 2
  int samplesZ = 2;                 ///< grid points along z, at least 2
  glm::vec2 size{1.0f};             ///< metres the grid covers along x and z
  std::vector<float> heights = {};  ///< metres above the centre, row by row: heights[z * samplesX + x]
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexHullShape, MeshShape, HeightfieldShape>;

struct ColliderSettings {
  glm::vec3 center{0.0f};    ///< metres, where the shape sits in the object's space
  bool isTrigger = false;    ///< a volume that reports enter and leave instead of pushing back
  int layer = 0;             ///< 0 to 31; ray casts choose layers with a mask of 1 << layer
  float friction = 0.6f;     ///< Coulomb coefficient in body contacts (multiplied with the other side's)
  float restitution = 0.0f;  ///< 0 (no bounce) to 1 (elastic), multiplied with the other side's
  float grip = 1.0f;         ///< multiplier of a wheel's tyre grip on this surface: 1 dry dirt, about 0.3 ice
  /// The content's own number for the kind of ground this is (0: none named). The engine gives
  /// it no meaning: a wheel's hit hands back the collider, so whoever reads it (a wheel's dust,
  /// a rolling sound) knows what the tyre rolls on.
  int surface = 0;
};

/// A collider joins the physics world while its object is active in the hierarchy. With a
/// Rigidbody on its object or a parent it is part of that body (several colliders on child
/// objects make one compound body); without one it is static. A trigger volume is never part
/// of a body's shape: it follows its object and reports OnTriggerEnter and OnTriggerLeave to
/// the behaviours on its own object and on the solid collider's object (the game reads the
/// other collider's Owner(): its tag, its name).
class Collider : public Component {
 public:
  explicit Collider(ColliderShape shape, ColliderSettings settings = {});
  ~Collider() override;

  const ColliderShape& Shape() const { return shape_; }
  const ColliderSettings& Settings() const { return settings_; }
  bool IsTrigger() const { return settings_.isTrigger; }
  /// Valid at any time; the world takes the change before its next step or query. A shape that
  /// cannot be built (a heightfield with too few heights) is logged as an error and stays out.
  void SetShape(ColliderShape shape);
  void SetSettings(const ColliderSettings& settings);

  /// The body this collider belongs to (or rides with, for a trigger); null when static or out of the world.
  Rigidbody* AttachedRigidbody() const;
  /// In the physics world as of its last step or query: live, active in the hierarchy, with a
  /// valid shape. The world takes new colliders and changes before its next step or query.
  bool InWorld() const;
  /// The physics backend's state of this collider.
  ColliderBackend& Backend() const { return *backend_; }

 protected:
  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformChanged() override;
  void OnDetached() override;

 private:
  ColliderShape shape_;
  ColliderSettings settings_;
  std::unique_ptr<ColliderBackend> backend_;
};

}  // namespace engine
