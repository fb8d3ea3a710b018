// A loading bar that fills at a steady speed, with its percentage label one frame behind.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// Restarts from empty each time its object is enabled.
class LoadingBarManager : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "LoadingBarManager";
  static void Describe(engine::TypeBuilder<LoadingBarManager>& b);

  /// the bar; its fill amount is currentValue / maxValue, held in 0..1
  engine::Ref<engine::Image> fillImage;
  /// units per second of scaled time
  float fillSpeed = 1.0f;
  /// units of a full bar
  float maxValue = 100.0f;
  /// units filled, 0..maxValue (may pass it by one frame's step)
  float currentValue = 0.0f;
  /// whole percentage followed by "%"
  engine::Ref<engine::Text> Percentage;

  /// The fill loop, one step per frame, until the bar is full.
  engine::Routine AnimateLoadingBar();
  /// Sets the bar to PROGRESS units (clamped to 0..maxValue) at once; the label is not touched.
  void SetProgress(float progress);

 protected:
  void OnEnabled() override;
};

}  // namespace game
