// Root of a UI tree: switching it off hides everything under it; carries the renderer's sizing.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

/// The landscape phone screen every layout is authored for, in reference pixels (points),
/// origin bottom-left; a canvas scales it to the screen it is shown on.
inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

/// The screen pixel where the reference canvas point POINT lands on a screen of SCREENSIZE
/// pixels: each axis stretched on its own, so the reference canvas's corners are the screen's.
inline glm::vec2 ReferenceToScreen(glm::vec2 point, glm::vec2 screenSize) {
  return point / kReferenceCanvas * screenSize;
}

/// A canvas on an object makes that object the top of a UI tree: the screen, whatever its
/// layout says. A canvas under another canvas only gates visibility; it does not restart layout.
/// Fields are read at layout and hit-test time, so they may change at any moment.
class Canvas : public Behaviour {
 public:
  /// higher draws on top and takes the pointer first; ties go by hierarchy order
  int sortOrder = 0;
  /// pixels the layout is authored for; element offsets and sizes are in these pixels
  glm::vec2 referenceResolution = kReferenceCanvas;
  /// 0..1: 0 scales with the screen width, 1 with its height, between blends the two
  float matchWidthOrHeight = 0.5f;
  /// true: the scale of the tighter axis instead, so the whole reference canvas fits on any
  /// screen and the other axis gains room (a 20:9 phone more width, a 4:3 tablet more height);
  /// `matchWidthOrHeight` is then unused
  bool expand = false;

  /// Screen pixels per reference pixel on a screen of SCREENSIZE pixels (both sides > 0).
  float ScaleFactor(glm::vec2 screenSize) const;

 protected:
  /// Joins and leaves the engine's RenderRegistry, where the UI renderer finds the trees.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
