// A light joins the lit set while it is enabled and active.
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::OnEnabled() { RenderRegistryOf(GetEngine()).lights.Add(this); }
void Light::OnDisabled() { RenderRegistryOf(GetEngine()).lights.Remove(this); }

}  // namespace engine
