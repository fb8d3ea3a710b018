// The meter's zones, its per-frame reading and its payment through the waterfall.
#include "game/ads/MeterScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AdWaterfall.h"
#include "game/ads/RewardedAdController.h"
#include "game/profile/ProfileStore.h"

namespace game {

void MeterScript::Describe(engine::TypeBuilder<MeterScript>& b) {
  b.Field("NointernetAccess", &MeterScript::NointernetAccess)
      .Field("needle", &MeterScript::needle)
      .Field("Needlevalue", &MeterScript::Needlevalue)
      .Field("CoinMultiply", &MeterScript::CoinMultiply)
      .Field("NoThanksBtn", &MeterScript::NoThanksBtn)
      .Field("RewardBtn", &MeterScript::RewardBtn)
      .Field("claimPaid_", &MeterScript::claimPaid_)
      .Operation("CoinsRewarded", &MeterScript::CoinsRewarded)
      .Operation("OnRewardButtonClick", &MeterScript::OnRewardButtonClick)
      .Operation("Func", &MeterScript::Func);
}

std::optional<MeterScript::Zone> MeterScript::ZoneOf(float v) {
  if (v > kInnerEdge && v < kOuterEdge) return Zone{"Rewarding user with 2X", "3000 COINS", 3000};
  if (v > 0.0f && v < kInnerEdge) return Zone{"Rewarding user with 3X", "4500 COINS", 4500};
  if (v < 0.0f && v > -kInnerEdge) return Zone{"Rewarding user with 4X", "6000 COINS", 6000};
  if (v < -kInnerEdge && v > -kOuterEdge) return Zone{"Rewarding user with 5X", "7500 COINS", 7500};
  return std::nullopt;
}

void MeterScript::OnFirstFrame() {
  NoThanksBtn->SetActive(false);
  NointernetAccess->Owner().SetActive(false);
  Invoke(&MeterScript::Func, kNoThanksDelay);
}

void MeterScript::Func() { NoThanksBtn->SetActive(true); }

float MeterScript::ReadNeedle() {
  Needlevalue = needle->GetTransform().Rotation().z;
  return Needlevalue;
}

void MeterScript::OnFrame() {
  if (const auto zone = ZoneOf(ReadNeedle())) {
    GetLog().Info(zone->line);
    CoinMultiply->text = std::string(zone->text);
  }
}

bool MeterScript::PayZone() {
  const auto zone = ZoneOf(ReadNeedle());
  if (!zone) return false;
  GetLog().Info(zone->line);
  AddCoins(ProfileStore(GetStore()), zone->coins);
  return true;
}

void MeterScript::OnRewardButtonClick() { PayZone(); }

void MeterScript::PayClaim() {
  // Two claims can be under way at once (a tap in the frame after the first ad closed lands
  // before that ad's reward arrives): the second pays nothing.
  if (claimPaid_ || !PayZone()) return;
  claimPaid_ = true;
  RewardBtn->SetActive(false);
}

void MeterScript::CoinsRewarded() {
  if (claimPaid_) return;
  // The waterfall takes a rewarded tier first when one is ready; only an interstitial pays as
  // it opens, as it has no reward callback.
  const RewardedAdController& rewarded = *RewardedAdController::instance;
  const bool rewardedAd = IsReady(rewarded._rewardedAdHigh) || IsReady(rewarded._rewardedAdLow);
  // The reward callback comes frames later, after the ad closes; the meter may be gone by then.
  auto pay = WhileLive(*this, [](MeterScript& meter) { meter.PayClaim(); });
  AdFlowActions actions = NoticeActions(NointernetAccess, "Reward Granted");
  if (!rewardedAd) actions.reward = pay;
  actions.rewardCallback = pay;
  actions.noReward = ShowNotice(NointernetAccess, "No Reward");
  AdWaterfall::ShowAd(actions);
}

}  // namespace game
