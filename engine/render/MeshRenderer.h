// Draws a mesh with a material at its object's pose.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Drawn while enabled and active in the hierarchy. Fields are read when the window host draws
/// (step 7 of the frame), so they may change at any moment; headless runs keep them only.
class MeshRenderer : public Behaviour {
 public:
  Mesh mesh;
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

 protected:
  /// Joins and leaves the engine's RenderRegistry, so drawing never searches the tree.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
