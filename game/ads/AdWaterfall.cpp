// The waterfall's five cases, each with the reloads of the slots tested before it.
#include "game/ads/AdWaterfall.h"

#include <iterator>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/RewardedAdController.h"

namespace game {
namespace {

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

AdFlowActions NoticeActions(const engine::Ref<engine::Text>& notice, std::string_view shown) {
  auto show = [&notice](std::string_view text) {
    return [&notice, text] {
      notice->text = std::string(text);
      notice->Owner().SetActive(true);
    };
  };
  AdFlowActions actions;
  actions.beforeShow = show(shown);
  actions.noAd = show("No Internet Access");
  return actions;
}

void AdWaterfall::ShowAd(const AdFlowActions& actions) {
  RewardedAdController& rewarded = *RewardedAdController::instance;
  InterstitialAdController& interstitial = *InterstitialAdController::instance;
  engine::Log& log = rewarded.GetEngine().GetLog();

  // A second call while an ad is up (a double tap lands two presses in one frame) would pass
  // over the tier on screen, reload and so destroy it, and grant a second reward.
  if (AdSdkOf(rewarded).IsShowingFullScreenAd()) return;

  // Tested in this order; the ones found not ready before the chosen case reload in the same order.
  struct Candidate {
    std::shared_ptr<engine::ads::FullScreenAd>& ad;
    std::string_view showing;
    std::string_view rewardStart;  // empty: an interstitial, which has no reward callback
    std::function<void()> reload;
  };
  const Candidate candidates[] = {
      {rewarded._rewardedAdHigh, "Showing rewarded ad High.", "Rewarded Ad High Start", [&] { rewarded.LoadAdHigh(); }},
      {rewarded._rewardedAdLow, "Showing rewarded ad Low.", "Rewarded Ad Low Start", [&] { rewarded.LoadAdLow(); }},
      {interstitial._interstitialAdHigh, "Showing interstitial ad High.", "", [&] { interstitial.LoadAdHigh(); }},
      {interstitial._interstitialAdLow, "Showing interstitial ad Low.", "", [&] { interstitial.LoadAdLow(); }},
  };

  std::size_t chosen = 0;
  while (chosen < std::size(candidates) && !IsReady(candidates[chosen].ad)) ++chosen;

  if (chosen == std::size(candidates)) {
    log.Error("Rewarded ad is not ready yet.");
    Run(actions.noAd);
  } else {
    const Candidate& c = candidates[chosen];
    std::shared_ptr<engine::ads::FullScreenAd> ad = c.ad;  // kept alive whatever the flow's action does
    Run(actions.beforeShow);
    log.Info(c.showing);
    if (c.rewardStart.empty()) {
      ad->Show();
    } else {
      ad->Show([&log, start = c.rewardStart, then = actions.rewardCallback](const engine::ads::Reward&) {
        log.Info(start);
        Run(then);
      });
    }
    Run(actions.reward);
  }
  for (std::size_t i = 0; i < chosen; ++i) candidates[i].reload();
}

}  // namespace game
