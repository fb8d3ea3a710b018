// What the passes of one frame draw from, and one camera's view of it.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/PoseInterpolator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/StaticBatch.h"

namespace engine {
class Camera;
}

namespace engine::gl {

/// Valid for one frame, from after the renderers are sorted until the frame's end.
struct FrameScene {
  const StaticBatcher& sorted;
  const std::vector<StaticBatch>& batches;
  PoseInterpolator& poses;
  GpuMeshCache& meshes;
  RenderStats& stats;
};

struct View {
  const Camera& camera;
  glm::mat4 viewProj;
  glm::vec3 eye;       ///< metres, world: the camera's position
  float drawDistance;  ///< metres
  Frustum frustum;
};

}  // namespace engine::gl
