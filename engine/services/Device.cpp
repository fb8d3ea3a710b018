// App-state changes are queued so that game code hears of them in the platform step, never
// inside whatever call (a host event, a script line) changed the state.
#include "engine/services/Device.h"

#include <algorithm>

namespace engine {

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void Device::SetAppState(AppState state) {
  if (state == appState_) return;
  appState_ = state;
  pendingStates_.push_back(state);
}

int Device::SubscribeAppState(std::function<void(AppState)> handler) {
  subscribers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void Device::UnsubscribeAppState(int id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void Device::DeliverPending() {
  std::vector<AppState> states;
  states.swap(pendingStates_);
  for (AppState s : states) {
    auto copy = subscribers_;  // a handler may unsubscribe itself or others
    for (auto& sub : copy)
      if (std::any_of(subscribers_.begin(), subscribers_.end(),
                      [&](const Subscriber& live) { return live.id == sub.id; }))
        sub.handler(s);
  }
}

}  // namespace engine
