// What UI controls share: an interactable flag and the rule for when they accept input.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A control on an object is a pointer target of its UiRect even without a Graphic.
class Selectable : public Component {
 public:
  /// false greys the control out: it stays shown and still stops the pointer, but ignores it
  bool interactable = true;

  /// Interactable and shown (see IsShown): the state in which a click or a drag acts.
  bool AcceptsInput() const;
};

}  // namespace engine
