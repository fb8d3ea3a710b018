// A mesh renderer joins the drawn set while it is enabled and active.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Attachment, hierarchy changes and SetEnabled all lead to Register, which compares the wanted
// state with registered_ and touches the registry only when they differ, so repeated calls never
// add twice.
void MeshRenderer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Register(IsLive() && Owner().ActiveInHierarchy());
}

void MeshRenderer::OnAttached() { Register(Owner().ActiveInHierarchy()); }
void MeshRenderer::OnHierarchyActiveChanged(bool active) { Register(active); }
void MeshRenderer::OnDetached() {
  // With enabled_ false, a later hierarchy change cannot register the renderer again.
  enabled_ = false;
  Register(false);
}

void MeshRenderer::Register(bool active) {
  const bool drawn = enabled_ && active;
  if (drawn == registered_) return;
  registered_ = drawn;
  if (drawn)
    RenderRegistryOf(GetEngine()).renderers.Add(this);
  else
    RenderRegistryOf(GetEngine()).renderers.Remove(this);
}

}  // namespace engine
