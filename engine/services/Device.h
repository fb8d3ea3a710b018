// What the device tells the game about itself: app state, network reachability, wall clock, quit.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class CommandTable;

enum class AppState { Foreground, Background };
/// "Foreground" / "Background"
const char* AppStateName(AppState state);

/// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The device's own state, one per engine. Hosts and scripts change it; the game reads it and
/// subscribes to app-state changes. Changes reach the game in the next frame's platform step.
class Device {
 public:
  using WallClock = std::chrono::system_clock;

  AppState GetAppState() const { return appState_; }
  /// Queues a notification for the next frame, only when STATE differs from the current one.
  void SetAppState(AppState state);
  /// Subscribers are told in the platform step, in subscription order. Returns an id for Unsubscribe.
  int SubscribeAppState(std::function<void(AppState)> handler);
  void UnsubscribeAppState(int id);

  NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability r) { reachability_ = r; }

  /// The device's wall clock; scripts move it (clock advance) to test expiry without waiting.
  WallClock::time_point Now() const { return WallClock::now() + offset_; }
  void AdvanceClock(std::chrono::seconds by) { offset_ += by; }

  /// The game asked to quit; the run ends after this frame (the engine's post-frame step).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Platform step: delivers queued app-state changes.
  void DeliverPending();

 private:
  AppState appState_ = AppState::Foreground;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  WallClock::duration offset_{0};
  bool quitRequested_ = false;
  std::vector<AppState> pendingStates_;
  struct Subscriber {
    int id;
    std::function<void(AppState)> handler;
  };
  std::vector<Subscriber> subscribers_;
  int nextId_ = 1;
};

/// network none|carrier|local, app background|foreground and clock advance HOURS (docs/scenarios.md,
/// "Ads, network, app state and clock"). They act between frames; the game hears of an app-state
/// change in the next frame's platform step.
void AddDeviceCommands(CommandTable& table);

}  // namespace engine
