// Delayed calls of a behaviour's own operations, in scaled time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
struct OperationDesc;

class DelayedCalls {
 public:
  /// INTERVAL < 0: once. INTERVAL >= 0: again every INTERVAL seconds after the first run
  /// (0 means once a frame).
  void Schedule(Behaviour& target, const OperationDesc& op, int arg, double due, double interval);
  /// OP null cancels every call of TARGET.
  void Cancel(const Behaviour& target, const OperationDesc* op);
  bool IsPending(const Behaviour& target, const OperationDesc* op) const;
  /// Runs the calls due at scaled time NOW in due order, ties in scheduling order. Calls
  /// scheduled while these run wait for the next frame, so a zero interval cannot spin.
  void RunDue(double now);
  std::size_t PendingCount() const;

 private:
  struct Call {
    double due;
    double interval;
    std::uint64_t sequence;
    Behaviour* target;
    const OperationDesc* op;
    int arg;
    bool cancelled = false;
  };
  std::vector<std::unique_ptr<Call>> calls_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
