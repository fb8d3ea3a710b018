// A picture or a flat colour, optionally drawn only in part (progress bars, countdown rings).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// How much of the image a fill amount below 1 draws.
enum class FillMethod {
  None,        ///< the whole image, whatever the amount
  Horizontal,  ///< from the left edge
  Radial       ///< clockwise from the top
};

/// Fields and setters may be used at any moment; the renderer reads them when it draws.
class Image : public Graphic {
 public:
  /// texture name for the renderer; empty draws a flat `colour`
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;

  /// 0..1
  float FillAmount() const { return fillAmount_; }
  /// Clamps to 0..1, so a timer may pass its raw ratio.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
