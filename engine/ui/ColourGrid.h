// A rectangle shaded by a grid of corner colours: a relief map, a heat map, a gradient.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Fills its UiRect with `columns` × `rows` cells whose colours blend smoothly between the
/// colours at their corners, times the Graphic's colour. Fields may change at any moment; the
/// renderer reads them when it draws, and draws nothing while `corners` holds the wrong count.
class ColourGrid : public Graphic {
 public:
  ColourGrid() { raycastTarget = false; }

  /// cells across, >= 1
  int columns = 1;
  /// cells up, >= 1
  int rows = 1;
  /// RGBA 0..1 at each cell corner, (columns + 1) × (rows + 1) of them, row by row from the
  /// bottom-left corner
  std::vector<glm::vec4> corners;

  /// The colour count that `corners` must hold.
  int CornerCount() const { return (columns + 1) * (rows + 1); }
};

}  // namespace engine
