// Where a UI object sits inside its parent: anchors, pivot, offset and size in reference pixels.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

/// An axis-aligned rectangle in screen pixels, origin at the bottom-left corner.
struct PixelRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  /// Min edges inside, max edges outside, so two rects that share an edge never both hold a point.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < max.x && point.y < max.y;
  }
};

/// Layout of one object, shared by every UI part on it (an Image and a Button on one object
/// cover the same rect). An object without a UiRect fills its parent, as the default UiRect does.
///
/// The anchors pick a region of the parent (normalised 0..1, origin bottom-left). The rect is
/// that region grown by `size`, placed so that its `pivot` lies `position` away from the
/// region's pivot point. With anchorMin == anchorMax the region is a point and `size` is the
/// whole size; with anchors (0,0)-(1,1) and size 0 the rect is the parent's.
class UiRect : public Component {
 public:
  /// Fills the parent.
  UiRect() = default;
  /// A box of EXTENT reference pixels whose PIVOTAT point lies OFFSET away from the parent's ANCHOR point.
  UiRect(glm::vec2 anchor, glm::vec2 offset, glm::vec2 extent, glm::vec2 pivotAt = {0.5f, 0.5f})
      : anchorMin(anchor), anchorMax(anchor), position(offset), size(extent), pivot(pivotAt) {}

  /// normalised 0..1 of the parent, each component <= anchorMax's
  glm::vec2 anchorMin{0.0f};
  /// normalised 0..1 of the parent
  glm::vec2 anchorMax{1.0f};
  /// reference pixels from the anchors' pivot point to this rect's pivot
  glm::vec2 position{0.0f};
  /// reference pixels added to the anchored region (the full size when the anchors meet)
  glm::vec2 size{0.0f};
  /// normalised 0..1 of this rect: the point `position` places and the rect grows around
  glm::vec2 pivot{0.5f};

  /// This rect inside PARENT, with SCALE screen pixels per reference pixel.
  PixelRect Place(const PixelRect& parent, float scale) const;
};

}  // namespace engine
