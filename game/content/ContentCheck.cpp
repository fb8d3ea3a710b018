// Start-up check of the shipped content, through the same loaders the scenes use, and of how each level lies on the
// map.
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/MeshShapes.h"
#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/TrailFeatures.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailMesh.h"
#include "game/content/TrailProps.h"
#include "game/content/Trailside.h"
#include "game/content/World.h"

namespace game {
namespace {

/// metres of the volume above the ground at its corners that the chassis needs to pass through it
constexpr float kChassisRoom = 3.0f;
/// metres from a rock or tree's collider to the quad's middle at the start
constexpr float kStartRoom = 1.5f;
/// degrees: the steepest ground a quad waits on at the start without rolling off before it is driven
constexpr float kStartSlope = 8.0f;

std::string At(glm::vec2 p) { return " at " + std::to_string(p.x) + ", " + std::to_string(p.y); }

/// A volume of SIZE at CENTRE stands in the ground at its centre and every corner, tall enough above it.
std::optional<std::string> VolumeFault(glm::vec2 centre, float size) {
  const float ground = GroundHeight(centre.x, centre.y);
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
    const glm::vec2 p = centre + 0.5f * size * corner;
    const float h = GroundHeight(p.x, p.y);
    if (ground - kVolumeDepth >= h) return "floats above the ground" + At(p);
    if (ground + kVolumeHeight < h + kChassisRoom) return "buried in the ground" + At(p);
  }
  return std::nullopt;
}

/// How deep and where the first face of MESH lies at or under the ground in its middle ("0.12 m under the ground at
/// ..."); with CORNERSABOVE only faces whose corners all lie above it count (a solid's footing reaches into the
/// ground).
std::optional<std::string> BuriedFace(const engine::MeshData& mesh, bool cornersAbove) {
  auto under = [](glm::vec3 p) { return p.y <= GroundHeight(p.x, p.z); };
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    if (cornersAbove && (under(a) || under(b) || under(c))) continue;
    const glm::vec3 middle = (a + b + c) / 3.0f;
    if (under(middle))
      return std::to_string(GroundHeight(middle.x, middle.z) - middle.y) + " m under the ground" +
             At({middle.x, middle.z});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckLevelPlacement(const LevelData& level, const TrailLine& line) {
  for (std::size_t k = 0; k < level.checkpoints.size(); ++k) {
    const Checkpoint& c = level.checkpoints[k];
    const std::string where = "checkpoints[" + std::to_string(k) + "]: ";
    if (DistanceToTrail(line, c.position) > 0.5f * c.size) return where + "off the trail";
    if (auto fault = VolumeFault(c.position, c.size)) return where + *fault;
  }
  if (line.points.empty() || glm::distance(line.points.back(), level.finish.position) > 0.5f * level.finish.size)
    return std::string("finish: not at the trail's end");
  if (auto fault = VolumeFault(level.finish.position, level.finish.size)) return "finish: " + *fault;
  if (auto buried = BuriedFace(*TrailMesh(line, level.trail), false)) return "trail: " + *buried;
  std::string fault;
  const std::vector<PlacedFeature> features = PlaceFeatures(line, level.props, &fault);
  if (!fault.empty()) return fault;
  for (const PlacedFeature& f : features)
    if (auto buried = BuriedFace(*FeatureMesh(line, level.trail, f), true))
      return "props: a " + std::string(NameOf(f.kind)) + " " + *buried;
  const std::vector<Prop> props = TrailsideProps(line, level, features);
  for (std::size_t i = 0; i < props.size(); ++i) {
    if (auto footing = PropFootingFault(props[i])) return "props: a prop " + *footing + At(props[i].centre);
    if (DistanceToTrail(line, props[i].centre) < PropReach(props[i].kind))
      return "props[" + std::to_string(i) + "]: on the trail's line" + At(props[i].centre);
  }
  for (const auto* obstacles : {&MountainObstacles(), &SnowObstacles()})
    for (const Obstacle& o : *obstacles)
      if (glm::distance(o.centre, level.start.position) < o.radius + kStartRoom)
        return "start: inside a " + std::string(o.kind == ObstacleKind::Tree ? "tree" : "rock");
  if (const float slope = GroundSlopeDegrees(level.start.position.x, level.start.position.y); slope > kStartSlope)
    return "start: on a slope of " + std::to_string(static_cast<int>(std::lround(slope))) + " degrees";
  return std::nullopt;
}

std::optional<std::string> PropFootingFault(const Prop& prop) {
  const auto [lo, hi] = FootprintSpan(prop);
  if (hi - lo > kMostFootingDrop) return std::string("stands on ground too steep");
  const float base = PropBase(prop);
  constexpr float kTolerance = 0.01f;  ///< metres
  if (PropStandsFast(prop.kind) && base > lo + kTolerance) return std::string("floats above the ground");
  if (!PropStandsFast(prop.kind) && base < hi - kTolerance) return std::string("starts inside the ground");
  return std::nullopt;
}

std::optional<std::string> CheckContentFiles(const std::filesystem::path& quads,
                                             std::span<const std::filesystem::path> levels) {
  std::string error;
  if (!LoadQuadCatalogue(quads, error)) return error;
  for (const std::filesystem::path& file : levels) {
    const std::optional<LevelData> level = LoadLevel(file, error);
    if (!level) return error;
    if (auto fault = CheckLevelPlacement(*level, MakeTrailLine(*level))) return file.string() + ": " + *fault;
  }
  return std::nullopt;
}

std::optional<std::string> CheckShippedContent() {
  std::vector<std::filesystem::path> levels;
  for (int n = 1; n <= kLevelCount; ++n) levels.push_back(LevelFile(n));
  return CheckContentFiles(QuadCatalogueFile(), levels);
}

}  // namespace game
