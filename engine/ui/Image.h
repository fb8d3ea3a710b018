// A picture or a flat colour, optionally drawn only in part (progress bars, countdown rings, dial bands).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// How much of the image a fill amount below 1 draws.
enum class FillMethod {
  None,        ///< the whole image, whatever the amount
  Horizontal,  ///< from the left edge
  Radial       ///< clockwise round the rect's centre, from `fillOrigin`
};

/// Fields and setters may be used at any moment; the renderer reads them when it draws. The
/// renderer turns the image about its UiRect's pivot by its object's world rotation about z
/// (positive turns anticlockwise on screen, as a needle swings), so a dial's needle needs no
/// picture of its own for every angle; the pointer still sees the unturned rect.
class Image : public Graphic {
 public:
  /// texture name for the renderer; empty draws a flat `colour`
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Radial only: degrees clockwise from the top where the fill starts (-90 starts on the left)
  float fillOrigin = 0.0f;
  /// Radial only: 0..1 of the radius left empty in the middle, for a ring or a dial's band
  float innerRadius = 0.0f;

  /// 0..1
  float FillAmount() const { return fillAmount_; }
  /// Clamps to 0..1, so a timer may pass its raw ratio.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
