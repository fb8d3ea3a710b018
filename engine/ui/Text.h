// A text label.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// Where the text sits in its rect.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Labels let the pointer through to what lies below unless a scene says otherwise.
/// Fields may change at any moment; the renderer reads them when it draws.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  /// UTF-8
  std::string text;
  /// reference pixels, > 0
  float fontSize = 24.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// RGBA, each 0..1: an edge round every letter, so the label reads over any background
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
  /// reference pixels, >= 0; 0 draws no outline
  float outlineWidth = 0.0f;
};

}  // namespace engine
