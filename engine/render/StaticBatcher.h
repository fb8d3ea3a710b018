// Which renderers stand still long enough to be merged into static batches, and the merged
// meshes themselves: props by square of ground and surface, one buffer each, drawn with one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/LitMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace engine {

class MeshRenderer;

/// metres: side of the squares of ground whose static props share one buffer
inline constexpr float kBatchCell = 64.0f;
/// frames a renderer must keep its pose, shape and colour before it joins a static batch
inline constexpr std::uint64_t kSettleFrames = 30;

/// One batch before upload: its members merged in world space, at each of kPropFacets' details.
struct BatchMesh {
  std::array<LitMesh, kPropFacets.size()> detail;
  glm::vec3 min{0.0f};  ///< metres, world space
  glm::vec3 max{0.0f};
  SurfaceKind surface = SurfaceKind::Plain;  ///< the lit shader's variation its members share
};

/// The detail (index into BatchMesh::detail) of a batch whose box lies DISTANCE metres from the camera.
std::size_t BatchDetail(float distance);

/// Everything a merged copy bakes in: when any of it changes, the renderer leaves its batch.
std::uint64_t SignatureOf(const MeshRenderer& r);
/// Plain opaque primitives that give off no light, cast and take shadows and stand still.
bool Mergeable(const MeshRenderer& r);

/// Kept by a renderer from frame to frame; every call is in step 7 of the frame.
class StaticBatcher {
 public:
  /// Once a frame, before drawing: sorts RENDERERS (the registry's) into terrains, members of
  /// the static batches and those drawn one by one. True when the members changed since the
  /// last call, so the batches must be built anew (BuildBatches).
  bool Sort(const std::vector<MeshRenderer*>& renderers, std::uint64_t frame);
  /// The batches of this frame's members.
  std::vector<BatchMesh> BuildBatches() const;

  /// this frame's renderers drawn one by one, in the registry's order
  const std::vector<const MeshRenderer*>& Loose() const { return loose_; }
  /// this frame's live terrains with a grid of at least 2 x 2 samples
  const std::vector<const MeshRenderer*>& Terrains() const { return terrains_; }
  /// this frame's renderers merged in batches
  const std::vector<const MeshRenderer*>& Members() const { return members_; }

 private:
  /// What a renderer looked like when last seen, to tell a settled prop from a moving one.
  struct Tracked {
    std::uint64_t signature = 0;
    std::uint64_t stableSince = 0;  ///< frame of the last change
    std::uint64_t seen = 0;         ///< last frame it was registered
    bool batchable = false;
  };
  std::unordered_map<const MeshRenderer*, Tracked> tracked_;
  std::uint64_t batchKey_ = 0;
  std::vector<const MeshRenderer*> loose_;
  std::vector<const MeshRenderer*> terrains_;
  std::vector<const MeshRenderer*> members_;
};

}  // namespace engine
