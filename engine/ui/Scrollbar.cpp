// Scrollbar clamping.
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace engine {

// Pins the position and the handle's share to 0..1: 1.3 is stored as 1.
void Scrollbar::SetValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }
void Scrollbar::SetSize(float size) { size_ = std::clamp(size, 0.0f, 1.0f); }

}  // namespace engine
