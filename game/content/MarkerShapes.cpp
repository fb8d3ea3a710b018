// Marker shapes built once per size from the engine's mesh builder.
#include "game/content/MarkerShapes.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game {
namespace {

const glm::vec4 kWhite{1.0f};

/// Facets of the rings by how far they stand, in ring diameters: a ring far away covers a few
/// dozen pixels, and a software rasteriser pays for every vertex it shades.
struct RingDetail {
  int around;
  int tube;
  float beyond;  ///< diameters from the camera beyond which this detail is drawn
};
constexpr std::array<RingDetail, 3> kRingDetails{{{48, 10, 0.0f}, {24, 6, 4.0f}, {16, 4, 16.0f}}};

std::shared_ptr<const engine::MeshData> Rings(float diameter, float raise, const RingDetail& d) {
  engine::MeshBuilder b;
  const glm::mat4 at = engine::Place({0.0f, raise, 0.0f});
  for (float share : {1.0f, 0.8f}) b.Torus(at, share * diameter, 0.1f * share * diameter, kWhite, d.around, d.tube);
  return b.Build();
}

}  // namespace

std::shared_ptr<const engine::MeshData> CheckpointRings(glm::vec3 extents) {
  // A level's gates mostly share one size, and so one mesh: held weakly, it goes with the
  // last gate that draws it.
  static std::map<std::array<float, 3>, std::weak_ptr<const engine::MeshData>> built;
  std::weak_ptr<const engine::MeshData>& slot = built[{extents.x, extents.y, extents.z}];
  if (auto shared = slot.lock()) return shared;
  const float diameter = std::min(extents.x, extents.y);
  const float raise = 0.5f * (extents.y - diameter);
  auto rings = std::make_shared<engine::MeshData>(*Rings(diameter, raise, kRingDetails[0]));
  for (std::size_t k = 1; k < kRingDetails.size(); ++k)
    rings->coarser.push_back({kRingDetails[k].beyond * diameter, Rings(diameter, raise, kRingDetails[k])});
  slot = rings;
  return rings;
}

std::shared_ptr<const engine::MeshData> FinishArch(glm::vec3 extents) {
  const float post = std::max(0.3f, 0.06f * extents.x);
  engine::MeshBuilder b;
  for (float side : {-0.5f, 0.5f})
    b.Box(engine::Place({side * (extents.x - post), 0.0f, 0.0f}), {post, extents.y, post}, kWhite);
  b.Box(engine::Place({0.0f, 0.5f * extents.y, 0.0f}), {extents.x, 2.0f * post, post}, kWhite);
  return b.Build();
}

std::shared_ptr<const engine::MeshData> PointerArrow() {
  // The shaft and the head as two prisms, flat on the xz plane.
  const std::vector<glm::vec2> shaft{{-0.07f, -0.4f}, {0.07f, -0.4f}, {0.07f, 0.05f}, {-0.07f, 0.05f}};
  const std::vector<glm::vec2> head{{0.2f, 0.05f}, {0.0f, 0.4f}, {-0.2f, 0.05f}};
  engine::MeshBuilder b;
  b.Prism(glm::mat4(1.0f), shaft, 0.08f, kWhite).Prism(glm::mat4(1.0f), head, 0.08f, kWhite);
  return b.Build();
}

}  // namespace game
