// Delivery in post order, holding back what was posted during the delivery itself.
#include "engine/services/ads/AdEventQueue.h"

#include "engine/core/Time.h"

namespace engine::ads {

void AdEventQueue::Post(double due, std::function<void()> item, UnderHold underHold) {
  items_.push_back({due, nextSequence_++, underHold, std::move(item)});
}

void AdEventQueue::Deliver(double now, const std::function<bool()>& hold) {
  const std::uint64_t postedBefore = nextSequence_;
  std::size_t i = 0;
  // Items only ever leave here, and new ones go to the back, so the index stays valid.
  while (i < items_.size() && items_[i].sequence < postedBefore) {
    if (items_[i].due > now + Time::kEpsilon || (items_[i].underHold == UnderHold::Waits && hold())) {
      ++i;
      continue;
    }
    std::function<void()> run = std::move(items_[i].run);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    run();
  }
}

}  // namespace engine::ads
