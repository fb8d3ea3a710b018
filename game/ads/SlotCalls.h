// Show or hide an ad slot's ad when that slot is live; a scene started alone or a test may run without one.
#pragma once

namespace game {

/// Valid for any slot class with a static `instance`: InterstitialAdController,
/// BannerViewController, MRECViewController, RewardedAdController, AppOpenAdController.
template <class Slot>
void ShowAdIfLive() {
  if (Slot* slot = Slot::instance.GetLive()) slot->ShowAd();
}

/// As ShowAdIfLive, for the slots that hide (the two banner views).
template <class Slot>
void HideAdIfLive() {
  if (Slot* slot = Slot::instance.GetLive()) slot->HideAd();
}

}  // namespace game
