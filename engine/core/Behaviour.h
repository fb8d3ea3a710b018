// A scripted component: enabled flag, lifecycle steps, delayed calls and timed routines.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Collider;
class Input;
class KeyValueStore;
class Log;
class Random;
class SceneManager;
class Time;

/// Lifecycle, in the order the engine calls it (see Engine.h for the frame):
///   OnCreated    once, when the object is made (after the whole scene is built, for scene objects)
///   OnEnabled    each time it becomes enabled while its object is active in the hierarchy
///   OnFirstFrame once, before its first OnFrame, in the first frame it is enabled and active
///   OnPhysicsStep / OnFrame   every fixed step / frame while enabled and active
///   OnDisabled   when it stops being enabled and active
///   OnDestroyed  once, when it is freed (also when destroyed during its own OnCreated)
///   OnPointerDown / OnPointerUp / OnPointerClick   from the platform step, when the pointer
///                dispatcher finds this behaviour's object under a pointer (engine/ui/PointerDispatcher.h)
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerLeave(Collider& /*other*/) {}
  /// A pointer went down on this object (a UI element, or a collider the camera ray met first).
  virtual void OnPointerDown() {}
  /// The pointer that went down here came up, wherever it is now.
  virtual void OnPointerUp() {}
  /// The pointer came up over this object without having dragged since it went down here.
  virtual void OnPointerClick() {}
  /// The app went to the background (true) or came back (false).
  virtual void OnAppPause(bool /*paused*/) {}

  /// Runs OP after DELAY seconds of scaled time (a delay set at time scale 0 waits for the
  /// scale to rise). Survives deactivation; ends with the object.
  template <class T>
  void Invoke(void (T::*op)(), double delay) {
    ScheduleCall(OperationOf(op), 0, delay, -1.0);
  }
  template <class T>
  void Invoke(void (T::*op)(int), int arg, double delay) {
    ScheduleCall(OperationOf(op), arg, delay, -1.0);
  }
  /// Runs OP after DELAY and then every INTERVAL seconds of scaled time.
  template <class T>
  void InvokeRepeating(void (T::*op)(), double delay, double interval) {
    ScheduleCall(OperationOf(op), 0, delay, interval);
  }
  /// Cancels the pending calls of OP on this behaviour.
  template <class T>
  void CancelInvoke(void (T::*op)()) {
    CancelCalls(&OperationOf(op));
  }
  void CancelInvoke() { CancelCalls(nullptr); }
  template <class T>
  bool IsInvoking(void (T::*op)()) const {
    return HasPendingCall(&OperationOf(op));
  }

  /// Starts ROUTINE, which runs at once up to its first wait. It ends when it returns, when
  /// stopped, or when the object is switched off or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  Time& GetTime() const;
  Log& GetLog() const;
  Input& GetInput() const;
  Random& GetRandom() const;
  SceneManager& GetScenes() const;
  KeyValueStore& GetStore() const;

 private:
  friend class Engine;
  friend class PointerDispatcher;
  void ScheduleCall(const OperationDesc& op, int arg, double delay, double interval);
  void CancelCalls(const OperationDesc* op);
  bool HasPendingCall(const OperationDesc* op) const;

  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledInHierarchy_ = false;  // OnEnabled ran and OnDisabled has not
  std::uint64_t createdFrame_ = 0;
};

}  // namespace engine
