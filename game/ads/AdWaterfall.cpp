// The waterfall's five cases, each with the reloads of the slots tested before it, and the
// show's outcome that decides which of the flow's actions run.
#include "game/ads/AdWaterfall.h"

#include <iterator>
#include <memory>
#include <string>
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

/// The shown ad whose opening (or failure to open) is still to be reported. Held weakly: an
/// engine torn down with its ads leaves nothing awaited for the next.
std::weak_ptr<engine::ads::FullScreenAd> awaited;

/// What a show's events still have to run; shared by the handlers the shown ad keeps.
struct ShowOutcome {
  AdFlowActions actions;
  bool rewardReported = false;
};

}  // namespace

std::function<void()> ShowNotice(engine::Ref<engine::Text> notice, std::string_view text) {
  return [notice = std::move(notice), text] {
    if (engine::Text* live = notice.GetLive()) {
      live->text = std::string(text);
      live->Owner().SetActive(true);
    }
  };
}

AdFlowActions NoticeActions(engine::Ref<engine::Text> notice, std::string_view shown) {
  AdFlowActions actions;
  actions.beforeShow = ShowNotice(notice, shown);
  actions.noAd = ShowNotice(std::move(notice), "No Internet Access");
  return actions;
}

void AdWaterfall::ShowAd(const AdFlowActions& actions) {
  RewardedAdController& rewarded = *RewardedAdController::instance;
  InterstitialAdController& interstitial = *InterstitialAdController::instance;
  engine::Log& log = rewarded.GetEngine().GetLog();

  // A second call before the first show's outcome is known (presses landing in one frame) or
  // while its ad is up would pass over the tier on screen, reload and so destroy it, and pay a
  // second time for one ad.
  if (AdSdkOf(rewarded).IsShowingFullScreenAd() || !awaited.expired()) return;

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
    // The handlers hold the outcome, never the ad, so the ad and its handlers go together.
    auto outcome = std::make_shared<ShowOutcome>(ShowOutcome{actions});
    awaited = ad;
    ad->Opened.Subscribe([outcome] {
      awaited.reset();
      Run(outcome->actions.reward);
    });
    ad->FailedToOpen.Subscribe([outcome](const engine::ads::AdError&) {
      awaited.reset();
      Run(outcome->actions.noAd);
    });
    if (c.rewardStart.empty()) {
      ad->Show();
    } else {
      ad->Closed.Subscribe([outcome] {
        if (!outcome->rewardReported) Run(outcome->actions.noReward);
      });
      ad->Show([&log, start = c.rewardStart, outcome](const engine::ads::Reward&) {
        outcome->rewardReported = true;
        log.Info(start);
        Run(outcome->actions.rewardCallback);
      });
    }
  }
  for (std::size_t i = 0; i < chosen; ++i) candidates[i].reload();
}

}  // namespace game
