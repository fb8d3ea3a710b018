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
  /// Whether an item waits while the hold is on (a full-screen ad covers the game).
  enum class UnderHold { Waits, Arrives };

  /// DUE: seconds of unscaled time; a due time already passed means "the next delivery".
  void Post(double due, std::function<void()> item, UnderHold underHold = UnderHold::Waits);
  /// Runs the items due at NOW (seconds of unscaled time) in post order. While HOLD returns
  /// true (a full-screen ad is on screen) only the items that arrive under it run, ahead of the
  /// waiting ones; the rest wait for a later delivery.
  void Deliver(double now, const std::function<bool()>& hold);

 private:
  struct Item {
    double due;
    std::uint64_t sequence;
    UnderHold underHold;
    std::function<void()> run;
  };
  std::vector<Item> items_;  // post order
  std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::ads
