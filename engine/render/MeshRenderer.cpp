// A mesh renderer joins the drawn set while it is enabled and active.
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::OnEnabled() { RenderRegistryOf(GetEngine()).renderers.Add(this); }
void MeshRenderer::OnDisabled() { RenderRegistryOf(GetEngine()).renderers.Remove(this); }

}  // namespace engine
