// How far the scroll view moves its content.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/ui/Scrollbar.h"

namespace engine {

float ScrollView::Overflow(const PixelRect& viewport, float scale) const {
  return std::max(0.0f, contentHeight * scale - viewport.Size().y);
}

float ScrollView::Offset(const PixelRect& viewport, float scale) const {
  const Scrollbar* bar = scrollbar.Get();
  return bar ? bar->Value() * Overflow(viewport, scale) : 0.0f;
}

}  // namespace engine
