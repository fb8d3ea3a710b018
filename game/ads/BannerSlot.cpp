// Banner view creation, loads with the "collapsible" extra, show, hide and destroy.
#include "game/ads/BannerSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"

namespace game {

std::optional<BannerLayout> BannerSlot::LayoutFor(int size) const {
  if (size < 0 || size >= static_cast<int>(style_.layouts.size())) return std::nullopt;
  return style_.layouts[static_cast<std::size_t>(size)];
}

void BannerSlot::LoadAd(int size) {
  if (!_bannerView) CreateBannerView(size);
  engine::ads::AdRequest request;
  if (auto layout = LayoutFor(size)) request.extras["collapsible"] = std::string(layout->collapsible);
  GetLog().Info(style_.loadingText);
  if (!_bannerView) return;
  _bannerView->LoadAd(request);
  if (style_.hideAfterLoad) HideAd();
}

void BannerSlot::CreateBannerView(int size) {
  GetLog().Info("Creating banner view.");
  if (_bannerView) DestroyAd();
  auto layout = LayoutFor(size);
  // An unknown size code leaves the slot without a view, and without a line claiming one.
  if (!layout) return;
  _bannerView = AdSdkOf(*this).CreateBannerView(_adUnitId, layout->size, layout->position);
  ListenToAdEvents();
  GetLog().Info(style_.createdText);
}

void BannerSlot::ListenToAdEvents() {
  if (!_bannerView) return;
  engine::Ref<engine::Behaviour> self(this);
  // The view raises its own event, so the raw pointer is alive whenever the handler runs.
  engine::ads::BannerView* view = _bannerView.get();
  view->Loaded.Subscribe([self, view, this] {
    if (!self.GetLive()) return;
    GetLog().Info("Banner view loaded an ad with response : " + view->ResponseInfo());
    SwitchAdLoadedStatus(AdLoadedStatus, true);
  });
}

void BannerSlot::ShowAd() {
  if (!_bannerView) return;
  GetLog().Info(style_.showingText);
  _bannerView->Show();
}

void BannerSlot::HideAd() {
  if (!_bannerView) return;
  GetLog().Info("Hiding banner view.");
  _bannerView->Hide();
}

void BannerSlot::DestroyAd() {
  if (_bannerView) {
    GetLog().Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
  }
  SwitchAdLoadedStatus(AdLoadedStatus, false);
}

}  // namespace game
