// One operation bound to a UI event: a behaviour, one of its described operations, its int argument.
#pragma once

#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Holds its target by Ref, so a call whose behaviour was destroyed or freed does nothing.
/// The operation must be registered in its class's Describe() (checked when bound).
class UiCall {
 public:
  template <class T>
  static UiCall Of(T& target, void (T::*op)()) {
    static_assert(std::is_base_of_v<Behaviour, T>, "UI events call operations of behaviours");
    return UiCall(target, OperationOf(op), 0);
  }
  template <class T>
  static UiCall Of(T& target, void (T::*op)(int), int arg) {
    static_assert(std::is_base_of_v<Behaviour, T>, "UI events call operations of behaviours");
    return UiCall(target, OperationOf(op), arg);
  }

  /// Runs the operation if its target is live; false when it is destroyed or freed.
  /// Valid wherever game code may run (between frames, in the platform step or a behaviour step).
  bool Run() const;

  /// The target while it is live, else null.
  Behaviour* Target() const { return target_.GetLive(); }
  const OperationDesc& Operation() const { return *op_; }
  /// passed to operations that take an int; 0 for the others
  int Arg() const { return arg_; }

 private:
  UiCall(Behaviour& target, const OperationDesc& op, int arg) : target_(&target), op_(&op), arg_(arg) {}

  Ref<Behaviour> target_;
  const OperationDesc* op_;
  int arg_;
};

}  // namespace engine
