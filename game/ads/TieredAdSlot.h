// What the interstitial and rewarded slots share: two tiers, High and Low, each loaded, shown and
// reloaded after it closes, and the show that tries High before Low.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/ads/AdSdk.h"
#include "engine/services/ads/AdUnitId.h"
#include "game/ads/FullScreenTier.h"

namespace game {

/// What sets one tiered slot class apart from the other.
struct TieredAdSlotStyle {
  engine::ads::FullScreenFormat format;
  FullScreenTierTexts tierTexts;
  ReloadTexts reloadTexts;
  std::string_view showingHigh;  ///< info
  std::string_view showingLow;   ///< info
  std::string_view notReady;     ///< error
  /// info before a reward's amount and type, for a slot that shows with a reward callback; empty: none
  std::string_view grantedReward;
  /// a load that replaces a held ad switches AdLoadedStatus off, as the rewarded slot's destroy does
  bool replacingSwitchesStatusOff;
};

class TieredAdSlot : public engine::Behaviour {
 public:
  /// on when an ad of this class has loaded, off when one is shown or destroyed; may be unset
  engine::Ref<engine::GameObject> AdLoadedStatus;
  std::string _adUnitIdHigh;
  std::string _adUnitIdLow;

  void LoadAdHigh();
  void LoadAdLow();
  void ShowAd();
  /// Once per loaded ad: a close or a failed open reloads this tier.
  void RegisterReloadHandlerHigh(engine::ads::FullScreenAd& ad);
  void RegisterReloadHandlerLow(engine::ads::FullScreenAd& ad);

 protected:
  TieredAdSlot(const TieredAdSlotStyle& style, std::string_view adUnitIdHigh, std::string_view adUnitIdLow)
      : _adUnitIdHigh(adUnitIdHigh), _adUnitIdLow(adUnitIdLow), style_(style) {}

  /// The class's own field of TIER (High or Low).
  virtual std::shared_ptr<engine::ads::FullScreenAd>& AdOf(engine::ads::AdTier tier) = 0;
  /// Destroys the ads of TIERS that are held, in that order, then switches AdLoadedStatus off.
  void DestroyTiers(std::initializer_list<engine::ads::AdTier> tiers);

  /// The operations and fields both classes describe, with DESTROYS (name and operation) between
  /// ShowAd and the fields, in the class's declaration order.
  template <class T>
  static void DescribeSlot(engine::TypeBuilder<T>& b,
                           std::initializer_list<std::pair<const char*, void (T::*)()>> destroys) {
    b.Operation("LoadAdHigh", &T::LoadAdHigh).Operation("LoadAdLow", &T::LoadAdLow).Operation("ShowAd", &T::ShowAd);
    for (const auto& [name, op] : destroys) b.Operation(name, op);
    b.Field("AdLoadedStatus", &T::AdLoadedStatus, engine::FieldUse::Optional)
        .Field("_adUnitIdHigh", &T::_adUnitIdHigh)
        .Field("_adUnitIdLow", &T::_adUnitIdLow)
        .StaticField("instance", &T::instance);
  }

 private:
  FullScreenTier Tier(engine::ads::AdTier tier);
  void LoadTier(engine::ads::AdTier tier);
  void RegisterReloadHandler(engine::ads::AdTier tier, engine::ads::FullScreenAd& ad);
  void Show(engine::ads::FullScreenAd& ad);

  const TieredAdSlotStyle& style_;
};

/// One tiered slot class: its one live object in `instance`, and the first-frame step of both.
template <class Self>
class TieredAdSlotClass : public TieredAdSlot {
 public:
  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<Self> instance;

 protected:
  using TieredAdSlot::TieredAdSlot;
  /// Each tier's load after 5 s (scaled time), High first; then `instance` ← this.
  void OnFirstFrame() override {
    Invoke<Self>(&Self::LoadAdHigh, 5.0);
    Invoke<Self>(&Self::LoadAdLow, 5.0);
    instance = static_cast<Self*>(this);
  }
};

}  // namespace game
