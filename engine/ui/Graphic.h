// What every drawn UI part shares: its tint and whether it catches the pointer.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Drawn later by the renderer over the object's UiRect. Fields may change at any moment.
class Graphic : public Component {
 public:
  /// RGBA, each 0..1
  glm::vec4 colour{1.0f};
  /// true: the pointer stops here and goes to the nearest Button at or above this object
  bool raycastTarget = true;
};

}  // namespace engine
