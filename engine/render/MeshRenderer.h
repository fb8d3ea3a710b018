// Draws a mesh with a material at its object's pose.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Drawn while enabled and its object is active in the hierarchy. A plain component: it joins and
/// leaves the engine's RenderRegistry as that changes and has no step of its own in the frame.
/// Fields are read when the window host draws (step 7 of the frame), so they may change at any
/// moment; headless runs keep them only.
class MeshRenderer : public Component {
 public:
  Mesh mesh;
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;
  /// Turned about world up towards each camera that draws it (the object's own rotation is
  /// dropped, its scale kept), so a sign reads the same from every side.
  bool faceCamera = false;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Rises each time the object or a parent moves, turns, scales or is reparented, so the renderer
  /// can keep what stands still in merged buffers and see at once when it moves.
  std::uint64_t PoseVersion() const { return poseVersion_; }

 protected:
  void OnAttached() override;
  void OnHierarchyActiveChanged(bool active) override;
  void OnTransformChanged() override { ++poseVersion_; }
  void OnDetached() override;

 private:
  void Register(bool active);
  bool enabled_ = true;
  bool registered_ = false;
  std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
