// A finger's id is the order it came down in among those on the screen, as a phone numbers them.
#include "engine/host/HostInput.h"

#include <utility>
#include <vector>

namespace engine {

void FingerTracker::Update(long long id, glm::vec2 at, TouchPhase phase) {
  auto [it, fresh] = fingers_.try_emplace(id);
  Touch& t = it->second;
  if (fresh) t.fingerId = static_cast<int>(fingers_.size() - 1);
  t.deltaPosition += fresh ? glm::vec2(0.0f) : at - t.position;
  t.position = at;
  t.phase = phase;
}

void FingerTracker::Report(Input& input) const {
  std::vector<Touch> touches;
  for (const auto& [id, t] : fingers_) touches.push_back(t);
  input.SetTouches(std::move(touches));
}

void FingerTracker::Age() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
      it = fingers_.erase(it);
    } else {
      it->second.phase = TouchPhase::Stationary;
      it->second.deltaPosition = glm::vec2(0.0f);
      ++it;
    }
  }
}

void PadKeys::Set(Input& input, const std::string& key, bool down) {
  bool& was = down_[key];
  if (was != down) input.SetPadKey(key, down);
  was = down;
}

}  // namespace engine
