// The app-open slot: keeps itself filled, lets an ad expire after 4 hours of wall-clock time and
// shows one when the app returns to the foreground.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/services/Device.h"
#include "engine/services/ads/AdSdk.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/FullScreenTier.h"

namespace game {

class AppOpenAdController : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "AppOpenAdController";
  /// TIMEOUT, _expireTime and _appOpenAd are not described (no field kind holds a time or an
  /// SDK ad); scripts read the ad through "expect ads held appopen".
  static void Describe(engine::TypeBuilder<AppOpenAdController>& b);

  /// on when an ad has loaded; off on every ShowAd, when an ad opens and on DestroyAd; may be unset
  engine::Ref<engine::GameObject> AdLoadedStatus;
  std::string _adUnitId{kAppOpenAdUnitId};
  /// how long after its load an ad may be shown
  std::chrono::hours TIMEOUT{4};
  /// wall clock: the current ad is shown only before this moment
  engine::Device::WallClock::time_point _expireTime{};
  /// the loaded ad; read by the loading scene
  std::shared_ptr<engine::ads::FullScreenAd> _appOpenAd;

  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<AppOpenAdController> instance;

  /// seconds of scaled time: half the period of the readiness check
  float repeatInterval = 2.0f;
  /// true once an ad has been shown; the loading scene shows the ad only while it is false
  bool loadingbool = false;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  /// The readiness check, every two repeat intervals: an ad that is not ready or is past
  /// _expireTime is destroyed and reloaded.
  void YourDesiredFunction();
  /// The device's app-state notification (not described: it takes a state, not an int). A
  /// return to the foreground while another full-screen ad is up shows nothing, then or later.
  void OnAppStateChanged(engine::AppState state);
  /// Once per loaded ad: paid, impression, clicked, opened, closed and failed to open.
  void RegisterEventHandlers(engine::ads::FullScreenAd& ad);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  /// the one unit and its field, for the shared load and destroy
  FullScreenTier Tier();
  engine::Routine Readiness();
  bool ReadyBeforeExpiry() const;

  int appStateSubscription_ = 0;  // 0: not subscribed
};

}  // namespace game
