// Canvas scaling.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/RenderRegistry.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
  assert(screenSize.x > 0.0f && screenSize.y > 0.0f && "screen size must be positive");
  assert(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && "reference resolution must be positive");
  if (expand) return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  // Blending in log space keeps a 2x wider and 2x taller screen symmetric around the reference.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void Canvas::OnEnabled() { RenderRegistryOf(GetEngine()).canvases.Add(this); }
void Canvas::OnDisabled() { RenderRegistryOf(GetEngine()).canvases.Remove(this); }

}  // namespace engine
