// The ad network's main-thread queue: completions and events wait here until their frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ads {

/// Items run in the order they were posted, each in the first delivery whose time has reached
/// its due time. An item posted while a delivery runs waits for the next one, so nothing is
/// ever delivered inside the call that caused it.
class AdEventQueue {
 public:
  /// DUE: seconds of unscaled time; a due time already passed means "the next delivery".
  void Post(double due, std::function<void()> item);
  /// Runs the items due at NOW (seconds of unscaled time) in post order, stopping as soon as
  /// HOLD returns true (a full-screen ad came on screen); the rest wait for a later delivery.
  void Deliver(double now, const std::function<bool()>& hold);

 private:
  struct Item {
    double due;
    std::uint64_t sequence;
    std::function<void()> run;
  };
  std::vector<Item> items_;  // post order
  std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::ads
