// Behaviour helpers that reach into the engine.
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

// Turns a behaviour's requests into calls on its engine's delayed calls, routines and enabled
// state. SetEnabled stores the flag first, because UpdateEnabledState reads it to decide whether
// OnEnabled or OnDisabled must run.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetEngine().UpdateEnabledState(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && Owner().ActiveInHierarchy(); }

// The delay becomes an absolute due time on the scaled clock: at Now() 10, a delay of 2 is due at
// 12. A negative interval means one run.
void Behaviour::ScheduleCall(const OperationDesc& op, int arg, double delay, double interval) {
  if (!IsLive()) return;  // a destroyed object's calls have ended
  Engine& e = GetEngine();
  e.GetDelayedCalls().Schedule(*this, op, arg, e.GetTime().Now() + delay, interval);
}

void Behaviour::CancelCalls(const OperationDesc* op) { GetEngine().GetDelayedCalls().Cancel(*this, op); }

bool Behaviour::HasPendingCall(const OperationDesc* op) const {
  return GetEngine().GetDelayedCalls().IsPending(*this, op);
}

// The behaviour's own enabled flag is not checked, so a disabled behaviour on an active object can
// still start one. A refusal returns an empty id.
RoutineId Behaviour::StartRoutine(Routine routine) {
  // Engine rule: a routine cannot start on an object that is switched off or destroyed.
  if (!IsLive() || !Owner().ActiveInHierarchy()) return {};
  Engine& e = GetEngine();
  return e.GetRoutines().Start(*this, std::move(routine), e.GetTime().Now(), e.GetTime().FrameCount());
}

void Behaviour::StopRoutine(RoutineId id) { GetEngine().GetRoutines().Stop(id); }
void Behaviour::StopAllRoutines() { GetEngine().GetRoutines().StopAll(*this); }

Time& Behaviour::GetTime() const { return GetEngine().GetTime(); }
Log& Behaviour::GetLog() const { return GetEngine().GetLog(); }
Input& Behaviour::GetInput() const { return GetEngine().GetInput(); }
Random& Behaviour::GetRandom() const { return GetEngine().GetRandom(); }
SceneManager& Behaviour::GetScenes() const { return GetEngine().GetScenes(); }
KeyValueStore& Behaviour::GetStore() const { return GetEngine().GetStore(); }

}  // namespace engine
