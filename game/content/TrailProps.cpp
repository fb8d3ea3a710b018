// Props beside the trail: placed by walking its line, drawn as one mesh a kind, each with its own collider.
#include "game/content/TrailProps.h"

#include <algorithm>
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

/// metres beyond the verge to a small prop's centre
constexpr float kPropGap = 0.8f;
/// metres beyond the verge to a lining tree's trunk: its crown stays off the track
constexpr float kTreeGap = 3.5f;
/// metres between two lining trees along one side
constexpr float kTreeSpacing = 9.0f;
/// metres a prop keeps from a rock's or tree's collider
constexpr float kPropRoomFromObstacles = 1.5f;
/// metres a prop keeps from another prop
constexpr float kPropRoomFromProps = 0.6f;
/// degrees the trail turns within kBendAhead metres that make a bend worth a sign
constexpr float kSignedBend = 40.0f;
constexpr float kBendAhead = 25.0f;  ///< metres
/// metres above its highest corner's ground a light body starts, to settle onto it
constexpr float kBodyDrop = 0.05f;
/// rise over run of the steepest ground a light body stands on (about 11°)
constexpr float kMostBodySlope = 0.2f;
/// metres past a driven feature within which nothing stands beside the trail: a quad thrown off
/// the line by a jump lands and finds it again there
constexpr float kRunOutAfterFeatures = 20.0f;
/// metres before a driven feature within which nothing stands beside the trail: its creek runs there
constexpr float kRoomBesideFeatures = 6.0f;

/// The look and weight of one kind; its collider box is PropSize.
struct PropShape {
  const char* name;
  glm::vec3 size;  ///< metres, x across, y up, z along
  glm::vec4 colour;
  float mass;  ///< kg; 0 for what stands fast
  /// metres above its foot of a light body's centre of mass: a tall one stands on a weighted
  /// foot, so it stays up on a slope until a quad knocks it down
  float balance = 0.0f;
};

const PropShape& ShapeOf(PropKind kind) {
  static const PropShape kShapes[] = {
      {"Post", {0.2f, 1.2f, 0.2f}, {0.45f, 0.32f, 0.18f, 1.0f}, 6.0f, 0.25f},
      {"Bale", {0.8f, 0.8f, 1.4f}, {0.86f, 0.74f, 0.38f, 1.0f}, 25.0f},
      {"Barrel", {0.6f, 0.9f, 0.6f}, {0.62f, 0.18f, 0.12f, 1.0f}, 15.0f},
      // Its box as deep as the posts' feet, not the rails: it stands on them.
      {"Fence", {0.4f, 1.1f, 3.0f}, {0.58f, 0.44f, 0.28f, 1.0f}, 30.0f, 0.25f},
      {"Log", {0.6f, 0.6f, 3.5f}, {0.42f, 0.3f, 0.18f, 1.0f}, 0.0f},
      {"Wall", {0.8f, 1.0f, 4.0f}, {0.55f, 0.54f, 0.52f, 1.0f}, 0.0f},
      {"Sign", {1.2f, 1.9f, 0.3f}, {0.95f, 0.75f, 0.1f, 1.0f}, 8.0f, 0.3f},
      {"Sign", {1.2f, 1.9f, 0.3f}, {0.95f, 0.75f, 0.1f, 1.0f}, 8.0f, 0.3f},
      {"Tree", {0.45f, 4.5f, 0.45f}, {0.36f, 0.25f, 0.15f, 1.0f}, 0.0f},
  };
  return kShapes[static_cast<int>(kind)];
}

/// A sign's board facing the rider coming along +z, with an arrow to the rider's right
/// (the board's -x) or left.
void SignLook(engine::MeshBuilder& b, const PropShape& shape, bool pointsRight) {
  const glm::vec4 dark{0.12f, 0.1f, 0.08f, 1.0f};
  b.Cylinder(engine::Place({0.0f, 0.8f, 0.0f}), 0.1f, 1.6f, {0.45f, 0.32f, 0.18f, 1.0f}, 8);
  b.Box(engine::Place({0.0f, 1.55f, 0.0f}), {shape.size.x, 0.65f, 0.05f}, shape.colour);
  const float x = pointsRight ? -1.0f : 1.0f;
  // Upright in the board's face: the prism's thin y turned onto the board's z.
  const glm::mat4 face = engine::Place({0.0f, 1.55f, -0.035f}, {90.0f, 0.0f, 0.0f});
  b.Prism(face, {{-0.4f * x, -0.08f}, {0.12f * x, -0.08f}, {0.12f * x, 0.08f}, {-0.4f * x, 0.08f}}, 0.02f, dark);
  b.Prism(face, {{0.12f * x, -0.22f}, {0.45f * x, 0.0f}, {0.12f * x, 0.22f}}, 0.02f, dark);
}

/// Each kind's look in its own frame, its foot at the origin; one mesh a kind, shared by every prop.
std::shared_ptr<const engine::MeshData> MeshOf(PropKind kind) {
  static const auto build = [](PropKind k) {
    const PropShape& shape = ShapeOf(k);
    const glm::vec3 size = shape.size;
    const glm::vec3 middle(0.0f, 0.5f * size.y, 0.0f);
    engine::MeshBuilder b;
    switch (k) {
      case PropKind::Post:
        b.Box(engine::Place(middle), size, shape.colour);
        // A reflector band near the top, so the posts mark the way from afar.
        b.Box(engine::Place({0.0f, 0.95f * size.y, 0.0f}), {0.22f, 0.15f, 0.22f}, {0.95f, 0.45f, 0.1f, 1.0f});
        break;
      case PropKind::Bale: b.RoundedBox(engine::Place(middle), size, 0.12f, shape.colour); break;
      case PropKind::Barrel: b.Cylinder(engine::Place(middle), size.x, size.y, shape.colour, 10); break;
      case PropKind::Fence:
        for (float z : {-0.45f * size.z, 0.45f * size.z}) {
          b.Box(engine::Place({0.0f, 0.5f * size.y, z}), {0.12f, size.y, 0.12f}, 0.8f * shape.colour);
          b.Box(engine::Place({0.0f, 0.05f, z}), {size.x, 0.1f, 0.3f}, 0.7f * shape.colour);  // its foot
        }
        for (float y : {0.45f, 0.9f}) b.Box(engine::Place({0.0f, y, 0.0f}), {0.06f, 0.12f, size.z}, shape.colour);
        break;
      case PropKind::Log:
        b.Cylinder(engine::Place(middle, {90.0f, 0.0f, 0.0f}), size.x, size.z, shape.colour, 9);
        break;
      case PropKind::Wall:
        // Stones of a dry wall, two courses, the upper one set half a stone on.
        for (int course = 0; course < 2; ++course)
          for (int stone = 0; stone < 4 - course; ++stone) {
            const float z = -0.5f * size.z + (static_cast<float>(stone) + 0.5f + 0.5f * course) * size.z / 4.0f;
            const float shade = 0.9f + 0.05f * static_cast<float>((stone * 3 + course) % 4);
            b.RoundedBox(engine::Place({0.0f, (0.25f + 0.5f * course) * size.y, z}),
                         {size.x * (1.0f - 0.15f * course), 0.52f * size.y, 0.98f * size.z / 4.0f}, 0.1f,
                         glm::vec4(glm::vec3(shape.colour) * shade, 1.0f));
          }
        break;
      case PropKind::SignLeft: SignLook(b, shape, false); break;
      case PropKind::SignRight: SignLook(b, shape, true); break;
      case PropKind::Tree:
        b.Cylinder(engine::Place({0.0f, 1.2f, 0.0f}), 0.35f, 2.4f, shape.colour, 8);
        b.Sphere(engine::Place({0.0f, 2.8f, 0.0f}), 2.4f, {0.18f, 0.4f, 0.18f, 1.0f}, 6, 8);
        b.Sphere(engine::Place({0.0f, 3.9f, 0.0f}), 1.6f, {0.22f, 0.46f, 0.2f, 1.0f}, 5, 8);
        break;
    }
    return b.Build();
  };
  static const std::shared_ptr<const engine::MeshData> meshes[] = {
      build(PropKind::Post),     build(PropKind::Bale),      build(PropKind::Barrel),
      build(PropKind::Fence),    build(PropKind::Log),       build(PropKind::Wall),
      build(PropKind::SignLeft), build(PropKind::SignRight), build(PropKind::Tree)};
  return meshes[static_cast<int>(kind)];
}

/// Rise over run of the ground at P, the steeper of its two axes over a metre either side.
float SlopeAt(glm::vec2 p) {
  const float dx = GroundHeight(p.x + 1.0f, p.y) - GroundHeight(p.x - 1.0f, p.y);
  const float dz = GroundHeight(p.x, p.y + 1.0f) - GroundHeight(p.x, p.y - 1.0f);
  return 0.5f * std::max(std::abs(dx), std::abs(dz));
}

bool NearAnObstacle(glm::vec2 p, float reach) {
  for (const auto* obstacles : {&MountainObstacles(), &SnowObstacles()})
    for (const Obstacle& o : *obstacles)
      if (glm::distance(o.centre, p) < o.radius + reach + kPropRoomFromObstacles) return true;
  return false;
}

/// Where props may go along one line: its gates and features, and the props placed so far.
class Verges {
 public:
  Verges(const TrailLine& line, const TrailLook& look, const std::vector<PlacedFeature>& features)
      : line_(line), walk_(line), verge_(0.5f * look.width + kTrailVerge), features_(features) {}

  /// Adds a prop of KIND on SIDE (+1 or -1) of the line at ALONG metres, GAP beyond the verge,
  /// turned with the line, if it finds room there.
  void Try(PropKind kind, float along, float side, float gap) {
    for (const PlacedFeature& f : features_)
      if (along > f.from - kRoomBesideFeatures && along < f.to + kRunOutAfterFeatures) return;
    const LinePoint p = walk_.At(along);
    const float reach = PropReach(kind);
    const glm::vec2 centre =
        p.at + side * (verge_ + std::max(gap, reach + 0.2f)) * glm::vec2(p.forward.y, -p.forward.x);
    if (glm::distance(centre, line_.points.front()) < kPropClearOfGates) return;
    for (std::size_t stop : line_.stops)
      if (glm::distance(centre, line_.points[stop]) < kPropClearOfGates) return;
    if (DistanceToTrail(line_, centre) < verge_ + reach || NearAnObstacle(centre, reach)) return;
    for (const Prop& other : props)
      if (glm::distance(other.centre, centre) < reach + PropReach(other.kind) + kPropRoomFromProps) return;
    const Prop prop{kind, centre, glm::degrees(std::atan2(p.forward.x, p.forward.y))};
    const auto [lo, hi] = FootprintSpan(prop);
    if (hi - lo > kMostFootingDrop) return;
    // A light body on a steep slope would not stay put: it topples and tumbles on down the hill.
    if (!PropStandsFast(kind) && SlopeAt(centre) > kMostBodySlope) return;
    props.push_back(prop);
  }

  std::vector<Prop> props;
  const LineWalk& Walk() const { return walk_; }

 private:
  const TrailLine& line_;
  LineWalk walk_;
  float verge_;
  const std::vector<PlacedFeature>& features_;
};

}  // namespace

float PropReach(PropKind kind) {
  const glm::vec3 size = ShapeOf(kind).size;
  return 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
}

glm::vec3 PropSize(PropKind kind) { return ShapeOf(kind).size; }

bool PropStandsFast(PropKind kind) { return ShapeOf(kind).mass <= 0.0f; }

std::vector<float> FootprintGround(const Prop& prop) {
  const glm::vec3 size = PropSize(prop.kind);
  const float yaw = glm::radians(prop.yaw);
  const glm::vec2 along(std::sin(yaw), std::cos(yaw)), across(along.y, -along.x);
  std::vector<float> heights;
  for (float a : {-0.5f, 0.5f})
    for (float c : {-0.5f, 0.5f}) {
      const glm::vec2 p = prop.centre + a * size.z * along + c * size.x * across;
      heights.push_back(GroundHeight(p.x, p.y));
    }
  return heights;
}

std::pair<float, float> FootprintSpan(const Prop& prop) {
  const std::vector<float> ground = FootprintGround(prop);
  const auto [lo, hi] = std::minmax_element(ground.begin(), ground.end());
  return {*lo, *hi};
}

float PropBase(const Prop& prop) {
  const auto [lo, hi] = FootprintSpan(prop);
  // A light body starts a little above even the highest corner: the physics' ground, cut into
  // triangles, bulges a few centimetres over the smooth one between its samples.
  return PropStandsFast(prop.kind) ? lo : hi + kBodyDrop;
}

std::vector<Prop> PlaceProps(const TrailLine& line, const TrailLook& look, const PropPlan& plan,
                             const std::vector<PlacedFeature>& features) {
  if (line.points.size() < 2) return {};
  Verges verges(line, look, features);
  const LineWalk& walk = verges.Walk();
  const float total = walk.Length();
  if (plan.signs) {
    for (float along = kBendAhead; along + kBendAhead < total; along += 2.0f) {
      const glm::vec2 now = walk.At(along).forward, ahead = walk.At(along + kBendAhead).forward;
      const float turn = glm::degrees(std::acos(std::clamp(glm::dot(now, ahead), -1.0f, 1.0f)));
      if (turn < kSignedBend) continue;
      // On the outside of the bend, where a rider who misses it runs on to.
      const bool right = now.x * ahead.y - now.y * ahead.x < 0.0f;
      verges.Try(right ? PropKind::SignRight : PropKind::SignLeft, along, right ? 1.0f : -1.0f, kPropGap);
      along += 2.0f * kBendAhead;
    }
  }
  if (!plan.beside.empty()) {
    int count = 0;
    for (float along = plan.spacing; along < total; along += plan.spacing, ++count)
      verges.Try(plan.beside[count % plan.beside.size()], along, count % 2 == 0 ? 1.0f : -1.0f, kPropGap);
  }
  if (plan.trees)
    for (float along = 0.5f * kTreeSpacing; along < total; along += kTreeSpacing)
      for (float side : {1.0f, -1.0f}) verges.Try(PropKind::Tree, along + 0.25f * side * kTreeSpacing, side, kTreeGap);
  return std::move(verges.props);
}

engine::GameObject& BuildProps(engine::Engine& engine, engine::GameObject& parent, const std::vector<Prop>& props) {
  auto& root = engine.CreateObject("Props", &parent);
  for (const Prop& prop : props) {
    const PropShape& shape = ShapeOf(prop.kind);
    auto& o = engine.CreateObject(shape.name, &root);
    o.GetTransform().SetPosition({prop.centre.x, PropBase(prop), prop.centre.y});
    o.GetTransform().SetRotation(glm::angleAxis(glm::radians(prop.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine::ColliderSettings solid;
    solid.center = {0.0f, 0.5f * shape.size.y, 0.0f};
    o.AddComponent<engine::Collider>(engine::BoxShape{shape.size}, solid);
    // Light bodies standing on the ground: a quad that meets one knocks it over rather than
    // stopping dead against it and throwing its cargo.
    if (!PropStandsFast(prop.kind)) {
      engine::RigidbodySettings body{.mass = shape.mass};
      if (shape.balance > 0.0f) body.centerOfMass = glm::vec3(0.0f, shape.balance, 0.0f);
      o.AddComponent<engine::Rigidbody>(body);
    }
    auto& look = o.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::Mesh::Shaped(MeshOf(prop.kind));
    look.material.name = "TrailProp";
  }
  return root;
}

}  // namespace game
