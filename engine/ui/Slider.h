// A slider: a value held in [min, max] that a player drags and that code may set quietly.
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

/// Two ways in: SetValue is code's (a scene builder restoring a stored setting, game logic)
/// and never notifies, so restoring a value does not echo back into whoever stored it;
/// SetValueFromUser is a drag's or a script's and notifies when the value changes.
/// Valid at any moment; the value-changed operations run inside SetValueFromUser.
class Slider : public Selectable {
 public:
  float Min() const { return min_; }
  float Max() const { return max_; }
  /// always within [Min(), Max()], whole when WholeNumbers()
  float Value() const { return value_; }
  bool WholeNumbers() const { return wholeNumbers_; }

  /// MIN <= MAX. The value moves into the new range without notifying.
  void SetRange(float min, float max);
  /// Rounds values to the nearest whole number from now on, the current one too, without notifying.
  void SetWholeNumbers(bool whole);

  /// Clamps (and rounds) VALUE and stores it, shown or not, notifying nobody.
  void SetValue(float value);
  /// Clamps (and rounds) VALUE and, if the slider accepts input (see Selectable::AcceptsInput)
  /// and the stored value changes, stores it and runs the value-changed operations.
  /// True when it did; a hidden or non-interactable slider keeps its value.
  bool SetValueFromUser(float value);

  /// Adds OP of TARGET to what a change from the user runs; OP reads Value() itself.
  template <class T>
  void BindValueChanged(T& target, void (T::*op)()) {
    onValueChanged_.push_back(UiCall::Of(target, op));
  }
  const std::vector<UiCall>& ValueChangedBindings() const { return onValueChanged_; }

 private:
  float Constrain(float value) const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  std::vector<UiCall> onValueChanged_;
};

}  // namespace engine
