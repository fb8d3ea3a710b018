// A routine's frame is never destroyed while it runs: stopping marks it, Collect frees it.
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// Drives started coroutines and frees their frames once they have finished or been stopped. Start
// stores a routine in entries_ and resumes it at once, and RunDue later resumes those whose wait
// is over. Finishing or stopping only sets a flag, which Collect turns into a destroyed handle and
// an erased entry.
RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) e->handle.destroy();
}

RoutineId RoutineRunner::Start(Behaviour& owner, Routine routine, double now, std::uint64_t frame) {
  auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, routine.Release()});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Copied before Resume, which may free the entry if the routine ends without waiting.
  RoutineId id{e.id};
  Resume(e, now, frame);
  return id;
}

void RoutineRunner::Resume(Entry& e, double now, std::uint64_t frame) {
  ++depth_;
  e.running = true;
  e.handle.resume();
  e.running = false;
  --depth_;
  if (e.handle.done()) {
    e.stopped = true;
  } else {
    const RoutineWait& w = e.handle.promise().wait;
    e.suspendedFrame = frame;
    e.due = now + (w.kind == RoutineWait::Kind::Seconds ? w.seconds : 0.0);
  }
  // A routine that starts another from its body gets here at depth 1, so freeing is left to the
  // outermost Resume.
  if (depth_ == 0) Collect();
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id.value) e->stopped = true;
  if (depth_ == 0) Collect();
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->stopped = true;
  if (depth_ == 0) Collect();
}

void RoutineRunner::RunDue(double now, std::uint64_t frame) {
  // Resuming can add or erase entries, which would invalidate an iterator over entries_, so the
  // pass walks a copy of the ids.
  std::vector<std::uint64_t> ids;
  for (auto& e : entries_)
    if (!e->stopped) ids.push_back(e->id);
  for (std::uint64_t id : ids) {
    // Look the entry up again: an earlier routine may have stopped this one.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) continue;
    Entry& e = **it;
    // A wait begun in this frame is passed over, so even WaitSeconds(0) lasts until the next one.
    if (e.stopped || frame <= e.suspendedFrame) continue;
    const RoutineWait& w = e.handle.promise().wait;
    bool ready = w.kind == RoutineWait::Kind::Frame ||
                 (w.kind == RoutineWait::Kind::Seconds && now + Time::kEpsilon >= e.due) ||
                 (w.kind == RoutineWait::Kind::Until && w.condition && w.condition());
    if (ready) Resume(e, now, frame);
  }
  Collect();
}

void RoutineRunner::Collect() {
  std::erase_if(entries_, [](const auto& e) {
    if (!e->stopped || e->running) return false;
    e->handle.destroy();
    return true;
  });
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
