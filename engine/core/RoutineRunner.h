// Keeps the started routines and resumes the ones whose wait is over, once a frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineRunner {
 public:
  ~RoutineRunner();
  /// Runs ROUTINE at once up to its first wait, in frame FRAME at scaled time NOW.
  RoutineId Start(Behaviour& owner, Routine routine, double now, std::uint64_t frame);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);
  /// Resumes every routine whose wait is over; routines started meanwhile wait for later frames.
  void RunDue(double now, std::uint64_t frame);
  std::size_t RunningCount() const;

 private:
  struct Entry {
    std::uint64_t id;
    const Behaviour* owner;
    Routine::Handle handle;
    std::uint64_t suspendedFrame = 0;
    double due = 0.0;
    bool stopped = false;
    bool running = false;
  };
  void Resume(Entry& e, double now, std::uint64_t frame);
  void Collect();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of Resume calls: frames are freed only when none runs
};

}  // namespace engine
