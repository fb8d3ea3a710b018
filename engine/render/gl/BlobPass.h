// The Medium preset's shadows: a soft disc on the ground under each moving body drawn this frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/FrameScene.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

class BlobPass {
 public:
  /// Null and one ERROR line when its shader does not build.
  static std::unique_ptr<BlobPass> Create(std::string& error);
  ~BlobPass();

  /// After the opaque world of a view (its depth kept), before anything blended: one disc per
  /// body whose extent this frame's renderers gathered.
  void Draw(FrameScene& scene, const glm::mat4& viewProj);

 private:
  BlobPass() = default;
  /// metres: the ground's height under world X, Z, from the terrains drawn this frame
  static std::optional<float> GroundAt(const FrameScene& scene, float x, float z);

  unsigned program_ = 0;
  GpuMesh grid_;
};

}  // namespace engine::gl
