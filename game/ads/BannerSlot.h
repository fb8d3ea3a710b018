// What the banner and medium-rectangle slots share: one banner view, created on the first load
// and kept, shown and hidden on request.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/ads/AdSdk.h"

namespace game {

/// Where a size code puts a new view, and the "collapsible" extra its loads carry.
struct BannerLayout {
  engine::ads::BannerSize size;
  engine::ads::BannerPosition position;
  std::string_view collapsible;
};

/// What sets one banner slot class apart from the other.
struct BannerSlotStyle {
  std::string_view loadingText;
  std::string_view createdText;
  std::string_view showingText;
  /// the view is hidden right after each load request, so it shows only on ShowAd
  bool hideAfterLoad;
  /// by size code 0, 1, 2
  std::array<BannerLayout, 3> layouts;
};

class BannerSlot : public engine::Behaviour {
 public:
  /// on when the view has loaded an ad, off when the view is destroyed; may be unset
  engine::Ref<engine::GameObject> AdLoadedStatus;
  std::string _adUnitId;
  /// the view, none until the first load; read by the warm-up check
  std::shared_ptr<engine::ads::BannerView> _bannerView;

  /// SIZE (0, 1, 2) places the view when there is none yet; later it changes only the extra.
  void LoadAd(int size);
  void ShowAd();
  void HideAd();
  void DestroyAd();
  /// A size code other than 0, 1, 2 creates no view.
  void CreateBannerView(int size);
  void ListenToAdEvents();

 protected:
  BannerSlot(const BannerSlotStyle& style, std::string_view adUnitId) : _adUnitId(adUnitId), style_(style) {}
  /// The operations and fields both classes describe.
  template <class T>
  static void DescribeSlot(engine::TypeBuilder<T>& b) {
    b.Operation("LoadAd", &T::LoadAd)
        .Operation("ShowAd", &T::ShowAd)
        .Operation("HideAd", &T::HideAd)
        .Operation("DestroyAd", &T::DestroyAd)
        .Operation("CreateBannerView", &T::CreateBannerView)
        .Operation("ListenToAdEvents", &T::ListenToAdEvents)
        .Field("AdLoadedStatus", &T::AdLoadedStatus, engine::FieldUse::Optional)
        .Field("_adUnitId", &T::_adUnitId)
        .StaticField("instance", &T::instance);
  }

 private:
  std::optional<BannerLayout> LayoutFor(int size) const;

  const BannerSlotStyle& style_;
};

/// One banner slot class: its description and its one live object in `instance`.
template <class Self>
class BannerSlotClass : public BannerSlot {
 public:
  /// _bannerView is not described (no field kind holds an SDK view); scripts read it through
  /// "expect banner" and "expect ads held".
  static void Describe(engine::TypeBuilder<Self>& b) { DescribeSlot(b); }

  /// the one live slot, set at its first frame and never cleared
  static inline engine::Ref<Self> instance;

 protected:
  using BannerSlot::BannerSlot;
  void OnFirstFrame() override { instance = static_cast<Self*>(this); }
};

}  // namespace game
