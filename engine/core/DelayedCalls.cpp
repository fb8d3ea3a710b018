// A plain list scanned once a frame: scenes keep a handful of pending calls.
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void DelayedCalls::Schedule(Behaviour& target, const OperationDesc& op, int arg, double due, double interval) {
  calls_.push_back(std::make_unique<Call>(Call{due, interval, nextSequence_++, &target, &op, arg}));
}

void DelayedCalls::Cancel(const Behaviour& target, const OperationDesc* op) {
  for (auto& c : calls_)
    if (c->target == &target && (!op || c->op == op)) c->cancelled = true;
}

bool DelayedCalls::IsPending(const Behaviour& target, const OperationDesc* op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->target == &target && (!op || c->op == op); });
}

std::size_t DelayedCalls::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled; }));
}

void DelayedCalls::RunDue(double now) {
  std::vector<Call*> due;
  for (auto& c : calls_)
    if (!c->cancelled && c->due <= now + Time::kEpsilon) due.push_back(c.get());
  std::sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
    return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
  });
  for (Call* c : due) {
    // An earlier call of this pass may have cancelled this one or destroyed its target.
    if (c->cancelled) continue;
    if (c->interval < 0.0) {
      c->cancelled = true;
    } else {
      c->due = c->interval > 0.0 ? c->due + c->interval : now;
      // Reschedule behind anything already waiting for the same moment.
      c->sequence = nextSequence_++;
    }
    c->op->invoke(*c->target, c->arg);
  }
  std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine
