// A vertical scroll view: the object's rect is a viewport that clips its children, which are
// the content, moved up by the scrollbar's value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scrollbar;

/// The children lay themselves out in a column of `contentHeight` reference pixels whose top
/// is the viewport's top; scrollbar value 0 shows its top, 1 its bottom. Outside the viewport
/// they are neither drawn nor hit. A pointer dragged across the viewport moves the value
/// (PointerDispatcher). Fields may change at any moment; layout reads them when asked.
class ScrollView : public Component {
 public:
  /// the scroll position; without one the content stays at its top
  Ref<Scrollbar> scrollbar;
  /// reference pixels, the full height of the content
  float contentHeight = 0.0f;

  /// Screen pixels the content is moved up inside VIEWPORT (the object's rect in pixels) at
  /// SCALE screen pixels per reference pixel: 0 when the content fits.
  float Offset(const PixelRect& viewport, float scale) const;
  /// Screen pixels of content hidden below VIEWPORT at value 0: a drag this long goes from 0 to 1.
  float Overflow(const PixelRect& viewport, float scale) const;
};

}  // namespace engine
