// Batch membership by a signature of what a merged copy bakes in, and the merge by place and surface.
#include "engine/render/StaticBatcher.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StdCompat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseInterpolator.h"

namespace engine {
namespace {

/// metres from the camera to a batch's box within which its props keep all their facets, and
/// beyond which they take the fewest
constexpr float kFineBatchDistance = 25.0f;
constexpr float kFarBatchDistance = 110.0f;

/// Under a body the physics moves: drawn between its stepped poses, never merged.
bool OnMovingBody(const GameObject& o) {
  // Starts at the object itself and climbs; the nearest Rigidbody decides, so a kinematic one
  // counts as still even below a moving one.
  for (const GameObject* at = &o; at; at = at->Parent())
    if (const auto* body = at->GetComponent<Rigidbody>()) return !body->Settings().isKinematic;
  return false;
}

// Each step depends on the hash so far, so the same values in another order give another result;
// overflow simply wraps.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull;
}
// Hashes the float's bits, so even the smallest change counts, and 0.0 differs from -0.0.
std::uint64_t Mix(std::uint64_t h, float v) { return Mix(h, static_cast<std::uint64_t>(BitCast<std::uint32_t>(v))); }

/// Appends SHAPE placed by MODEL (normals by NORMAL) to TO in colour TINT.
void Append(LitMesh& to, const LitMesh& shape, const glm::mat4& model, const glm::mat3& normal,
            const std::array<std::uint8_t, 4>& tint) {
  const auto base = static_cast<unsigned>(to.vertices.size());
  for (LitVertex v : shape.vertices) {
    v.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
    // The inverse transpose changes a normal's length under scaling, so it is brought back to 1.
    v.normal = glm::normalize(normal * v.normal);
    v.tint = tint;
    to.vertices.push_back(v);
  }
  // The shape counts from 0: with 24 vertices already in the target, its index 3 becomes 27.
  for (unsigned i : shape.indices) to.indices.push_back(base + i);
}

}  // namespace

// Each limit belongs to the coarser side: exactly 25 m gives detail 1 and exactly 110 m gives 2.
std::size_t BatchDetail(float distance) {
  return distance < kFineBatchDistance ? 0 : distance < kFarBatchDistance ? 1 : 2;
}

// The placement enters only through PoseVersion, not the matrix. A new property that BuildBatches
// bakes in must be mixed in here too, or batches would keep its old value.
std::uint64_t SignatureOf(const MeshRenderer& r) {
  std::uint64_t h = Mix(Mix(0xcbf29ce484222325ull, r.PoseVersion()), static_cast<std::uint64_t>(r.mesh.kind));
  const glm::vec4& c = r.material.baseColour;
  const glm::vec3& e = r.material.emissive;
  for (float f : {r.mesh.size.x, r.mesh.size.y, r.mesh.size.z, c.r, c.g, c.b, c.a, e.r, e.g, e.b}) h = Mix(h, f);
  h = Mix(h, static_cast<std::uint64_t>(r.material.surface));
  h = Mix(h, static_cast<std::uint64_t>(r.faceCamera));
  return Mix(h, static_cast<std::uint64_t>(r.castShadows) | static_cast<std::uint64_t>(r.receiveShadows) << 1);
}

bool Mergeable(const MeshRenderer& r) {
  switch (r.mesh.kind) {
    case PrimitiveKind::Box:
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Plane: break;
    case PrimitiveKind::Custom:
    case PrimitiveKind::Terrain:
    case PrimitiveKind::Built: return false;
  }
  // A merged vertex carries only a tint whose alpha is written as 255, so see-through or glowing
  // surfaces could not be kept.
  return r.material.baseColour.a >= 0.99f && r.material.emissive == glm::vec3(0.0f) && !r.faceCamera && r.castShadows &&
         r.receiveShadows && !OnMovingBody(r.Owner());
}

bool StaticBatcher::Sort(const std::vector<MeshRenderer*>& renderers, std::uint64_t frame) {
  loose_.clear();
  terrains_.clear();
  members_.clear();
  // Summed, so the key does not depend on the registry's order.
  std::uint64_t key = 0;
  for (const MeshRenderer* r : renderers) {
    // A renderer that is not live is not marked as seen, so its record is dropped below and it
    // must settle again on its return.
    if (!r->IsLive()) continue;
    if (r->mesh.kind == PrimitiveKind::Terrain) {
      // A smaller terrain lands in no list at all, as the continue applies either way.
      if (r->mesh.terrain && r->mesh.terrain->samplesX >= 2 && r->mesh.terrain->samplesZ >= 2) terrains_.push_back(r);
      continue;
    }
    const std::uint64_t signature = SignatureOf(*r);
    auto [it, fresh] = tracked_.try_emplace(r);
    Tracked& t = it->second;
    // A first sighting or any change restarts the wait, and Mergeable with its climb through the
    // parents runs only then.
    if (fresh || t.signature != signature) {
      t.signature = signature;
      t.stableSince = frame;
      t.batchable = Mergeable(*r);
    }
    t.seen = frame;
    // First seen at frame 100 and unchanged, a renderer stays loose through frame 129 and joins at
    // 130. Frame numbers must not run backwards, as the difference is unsigned.
    if (t.batchable && frame - t.stableSince >= kSettleFrames) {
      members_.push_back(r);
      // The address tells apart two props that look the same, and the signature makes a changed
      // member alter the sum.
      key += Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(r)), signature);
    } else {
      loose_.push_back(r);
    }
  }
  // Forgets renderers missing from this frame, so no record outlives its pointer's registration.
  // This needs a new frame number on each call.
  std::erase_if(tracked_, [&](const auto& entry) { return entry.second.seen != frame; });
  // With no members the key is 0, the starting value, so nothing is built until the first prop
  // settles; when the last one leaves, the result is true and the new batch list is empty.
  if (key == batchKey_) return false;
  batchKey_ = key;
  return true;
}

// Reads the renderers through the pointers Sort stored, so it must run while they still exist.
std::vector<BatchMesh> StaticBatcher::BuildBatches() const {
  // By square of ground and surface: a batch stays small enough to cull, and one call draws it.
  std::map<std::tuple<int, int, int>, BatchMesh> groups;
  std::map<std::pair<int, std::size_t>, LitMesh> shapes;
  for (const MeshRenderer* r : members_) {
    const glm::mat4 model = WorldMatrix(r->Owner()) * glm::scale(glm::mat4(1.0f), ShapeScale(r->mesh));
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const glm::vec3 at(model[3]);
    // Floor rather than a plain cast, so x = -1 falls in square -1 and not in 0 with x = 1. A prop
    // goes whole to the square of its origin and may reach over the edge.
    BatchMesh& group = groups[{static_cast<int>(std::floor(at.x / kBatchCell)),
                               static_cast<int>(std::floor(at.z / kBatchCell)), static_cast<int>(r->material.surface)}];
    group.surface = r->material.surface;
    // Adding 0.5 makes the cast below round to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp
    // keeps the result within a byte.
    const glm::vec4 colour = glm::clamp(r->material.baseColour, 0.0f, 1.0f) * 255.0f + 0.5f;
    const std::array<std::uint8_t, 4> tint{static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                                           static_cast<std::uint8_t>(colour.b), 255};
    for (std::size_t detail = 0; detail < kPropFacets.size(); ++detail) {
      // Each kind and detail is built once per call; sizes differ only in the matrix, so all props
      // of a kind share it.
      auto shape = shapes.find({static_cast<int>(r->mesh.kind), detail});
      if (shape == shapes.end())
        shape = shapes.emplace(std::pair{static_cast<int>(r->mesh.kind), detail}, BuildPrimitive(r->mesh.kind, detail))
                    .first;
      Append(group.detail[detail], shape->second, model, normal, tint);
    }
  }
  std::vector<BatchMesh> batches;
  for (auto& [place, group] : groups) {
    // A group exists only because a member was appended to it, so there is a first vertex to start
    // from. The finest detail alone sets the box used for all of them.
    group.min = group.max = group.detail[0].vertices.front().position;
    for (const LitVertex& v : group.detail[0].vertices) {
      group.min = glm::min(group.min, v.position);
      group.max = glm::max(group.max, v.position);
    }
    batches.push_back(std::move(group));
  }
  return batches;
}

}  // namespace engine
