// Slider value rules and change notification.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max) {
  assert(min <= max && "slider range is reversed");
  min_ = min;
  max_ = max;
  value_ = Constrain(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  value_ = Constrain(value_);
}

void Slider::SetValue(float value) { value_ = Constrain(value); }

bool Slider::SetValueFromUser(float value) {
  const float next = Constrain(value);
  if (next == value_ || !AcceptsInput()) return false;
  value_ = next;
  const std::vector<UiCall> calls = onValueChanged_;  // an operation may bind more
  for (const UiCall& call : calls) call.Run();
  return true;
}

float Slider::Constrain(float value) const {
  if (wholeNumbers_) value = std::round(value);
  // min/max rather than std::clamp: well defined even if a reversed range slipped past the assert.
  return std::min(std::max(value, min_), max_);
}

}  // namespace engine
