// Static props merged by place and surface into one buffer each, drawn with a single call.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/render/StaticBatcher.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

struct StaticBatch {
  /// the props with all their facets, then with fewer for afar (see kPropFacets)
  std::array<GpuMesh, kPropFacets.size()> detail;
  glm::vec3 min{0.0f};  ///< metres, world space
  glm::vec3 max{0.0f};
  SurfaceKind surface = SurfaceKind::Plain;  ///< the lit shader's variation its members share
};

StaticBatch Upload(const BatchMesh& batch);
void Release(StaticBatch& batch);

}  // namespace engine::gl
