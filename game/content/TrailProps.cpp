// Props beside the trail: placed by walking its line, drawn as one mesh, each with its own static collider.
#include "game/content/TrailProps.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "game/content/TrailMesh.h"
#include "game/content/World.h"

namespace game {
namespace {

/// metres beyond the verge to a prop's centre
constexpr float kPropGap = 0.8f;
/// metres a prop keeps from a rock's or tree's collider
constexpr float kPropRoomFromObstacles = 1.5f;
/// The shape of one kind: its collider box (x across, y up, z along) and how it is drawn.
struct PropShape {
  const char* name;
  glm::vec3 size;  ///< metres
  glm::vec4 colour;
  float mass;  ///< kg
};

const PropShape& ShapeOf(PropKind kind) {
  static const PropShape kPost{"Post", {0.2f, 1.2f, 0.2f}, {0.45f, 0.32f, 0.18f, 1.0f}, 6.0f};
  static const PropShape kBale{"Bale", {0.8f, 0.8f, 1.4f}, {0.86f, 0.74f, 0.38f, 1.0f}, 25.0f};
  static const PropShape kBarrel{"Barrel", {0.6f, 0.9f, 0.6f}, {0.62f, 0.18f, 0.12f, 1.0f}, 15.0f};
  switch (kind) {
    case PropKind::Bale: return kBale;
    case PropKind::Barrel: return kBarrel;
    case PropKind::Post: break;
  }
  return kPost;
}

bool NearAnObstacle(glm::vec2 p, float reach) {
  for (const auto* obstacles : {&MountainObstacles(), &SnowObstacles()})
    for (const Obstacle& o : *obstacles)
      if (glm::distance(o.centre, p) < o.radius + reach + kPropRoomFromObstacles) return true;
  return false;
}

/// Each kind's look in its own frame, its foot at the origin; one mesh a kind, shared by every prop.
std::shared_ptr<const engine::MeshData> MeshOf(PropKind kind) {
  static const auto build = [](PropKind k) {
    const PropShape& shape = ShapeOf(k);
    const glm::vec3 middle(0.0f, 0.5f * shape.size.y, 0.0f);
    engine::MeshBuilder b;
    switch (k) {
      case PropKind::Post:
        b.Box(engine::Place(middle), shape.size, shape.colour);
        // A reflector band near the top, so the posts mark the way from afar.
        b.Box(engine::Place({0.0f, 0.95f * shape.size.y, 0.0f}), {0.22f, 0.15f, 0.22f}, {0.95f, 0.45f, 0.1f, 1.0f});
        break;
      case PropKind::Bale: b.RoundedBox(engine::Place(middle), shape.size, 0.12f, shape.colour); break;
      case PropKind::Barrel: b.Cylinder(engine::Place(middle), shape.size.x, shape.size.y, shape.colour, 10); break;
    }
    return b.Build();
  };
  static const std::shared_ptr<const engine::MeshData> meshes[] = {build(PropKind::Post), build(PropKind::Bale),
                                                                   build(PropKind::Barrel)};
  return meshes[static_cast<int>(kind)];
}

}  // namespace

float PropReach(PropKind kind) {
  const glm::vec3 size = ShapeOf(kind).size;
  return 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
}

std::vector<Prop> PlaceProps(const TrailLine& line, const TrailLook& look) {
  static constexpr PropKind kCycle[] = {PropKind::Post, PropKind::Bale, PropKind::Post, PropKind::Barrel};
  std::vector<Prop> props;
  if (line.points.size() < 2) return props;
  const float verge = 0.5f * look.width + kTrailVerge;
  float along = 0.0f, next = kPropSpacing;
  int count = 0;
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    along += glm::distance(line.points[i], line.points[i - 1]);
    if (along < next) continue;
    next += kPropSpacing;
    const glm::vec2 forward = glm::normalize(line.points[i] - line.points[i - 1]);
    const float side = count % 2 == 0 ? 1.0f : -1.0f;
    const PropKind kind = kCycle[count % 4];
    ++count;
    const glm::vec2 centre = line.points[i] + side * (verge + kPropGap) * glm::vec2(forward.y, -forward.x);
    bool clear = glm::distance(centre, line.points.front()) >= kPropClearOfGates;
    for (std::size_t stop : line.stops) clear = clear && glm::distance(centre, line.points[stop]) >= kPropClearOfGates;
    if (!clear || DistanceToTrail(line, centre) < verge + PropReach(kind) || NearAnObstacle(centre, PropReach(kind)))
      continue;
    props.push_back({kind, centre, glm::degrees(std::atan2(forward.x, forward.y))});
  }
  return props;
}

engine::GameObject& BuildProps(engine::Engine& engine, engine::GameObject& parent, const std::vector<Prop>& props) {
  auto& root = engine.CreateObject("Props", &parent);
  for (const Prop& prop : props) {
    const PropShape& shape = ShapeOf(prop.kind);
    auto& o = engine.CreateObject(shape.name, &root);
    // Light bodies standing on the ground: a quad that meets one knocks it over rather than stopping
    // dead against it and throwing its cargo.
    o.GetTransform().SetPosition({prop.centre.x, GroundHeight(prop.centre.x, prop.centre.y), prop.centre.y});
    o.GetTransform().SetRotation(glm::angleAxis(glm::radians(prop.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine::ColliderSettings solid;
    solid.center = {0.0f, 0.5f * shape.size.y, 0.0f};
    o.AddComponent<engine::Collider>(engine::BoxShape{shape.size}, solid);
    o.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.mass = shape.mass});
    auto& look = o.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::Mesh::Shaped(MeshOf(prop.kind));
    look.material.name = "TrailProp";
  }
  return root;
}

}  // namespace game
