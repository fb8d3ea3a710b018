// A button: runs its bound operations when clicked while it is interactable and shown.
#pragma once

#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine {

/// Bind during a scene build or later; Click from the platform step (pointer events), a
/// scenario script between frames, or game code. What the operations destroy is freed by the
/// frame (or RunBetweenFrames) that the click runs in.
class Button : public Selectable {
 public:
  /// Adds OP of TARGET to what a click runs; a click runs its bindings in the order bound.
  template <class T>
  void Bind(T& target, void (T::*op)()) {
    onClick_.push_back(UiCall::Of(target, op));
  }
  template <class T>
  void Bind(T& target, void (T::*op)(int), int arg) {
    onClick_.push_back(UiCall::Of(target, op, arg));
  }
  /// Adds CALL, made earlier with UiCall::Of (a scene's table of buttons holds them).
  void Bind(UiCall call) { onClick_.push_back(std::move(call)); }

  /// Runs the bindings if the button accepts input (see Selectable::AcceptsInput). True when at
  /// least one operation ran; bindings whose targets are gone are skipped.
  bool Click();

  const std::vector<UiCall>& Bindings() const { return onClick_; }

 private:
  std::vector<UiCall> onClick_;
};

}  // namespace engine
