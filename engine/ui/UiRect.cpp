// Anchored layout arithmetic.
#include "engine/ui/UiRect.h"

namespace engine {

// Scales offset and size but not the anchors, then spreads the extent around the pivot: parent
// 0..200, anchors and pivot 0.5, size 50, scale 2 give 50..150.
PixelRect UiRect::Place(const PixelRect& parent, float scale) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 regionMin = parent.min + anchorMin * parentSize;
  const glm::vec2 regionMax = parent.min + anchorMax * parentSize;
  const glm::vec2 extent = regionMax - regionMin + size * scale;
  const glm::vec2 pivotPoint = regionMin + (regionMax - regionMin) * pivot + position * scale;
  const glm::vec2 min = pivotPoint - extent * pivot;
  return PixelRect{min, min + extent};
}

}  // namespace engine
