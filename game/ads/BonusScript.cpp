// Ladder markers, the panel's one automatic opening after the privacy notice and the collect of a step.
#include "game/ads/BonusScript.h"

#include <array>
#include <cassert>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AdWaterfall.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/RewardedAdController.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

/// coins per step, by the "Bonus" value before the collect
constexpr std::array<int, BonusScript::kSteps> kLadder{500, 700, 1000, 1500, 1800, 2000, 2500};
constexpr int kLastStep = BonusScript::kSteps - 1;

// Tests the same four ads as AdWaterfall::ShowAd. Both instances are dereferenced untested, so the
// two slots must have had their first frame.
bool AnyAdReady() {
  const RewardedAdController& rewarded = *RewardedAdController::instance;
  const InterstitialAdController& interstitial = *InterstitialAdController::instance;
  return IsReady(rewarded._rewardedAdHigh) || IsReady(rewarded._rewardedAdLow) ||
         IsReady(interstitial._interstitialAdHigh) || IsReady(interstitial._interstitialAdLow);
}

}  // namespace

void BonusScript::Describe(engine::TypeBuilder<BonusScript>& b) {
  b.StaticField("OpenBonus", &BonusScript::OpenBonus, false)
      .Field("BonusPanel", &BonusScript::BonusPanel)
      .Field("CoinsTxt", &BonusScript::CoinsTxt)
      .Field("Available", &BonusScript::Available)
      .Field("Lock", &BonusScript::Lock)
      .Field("Btn", &BonusScript::Btn)
      .Field("PrivacyPanel", &BonusScript::PrivacyPanel, engine::FieldUse::Optional)
      .Field("waitsForPrivacy_", &BonusScript::waitsForPrivacy_)
      .Operation("CoinsRewarded", &BonusScript::CoinsRewarded)
      .Operation("CollectButton", &BonusScript::CollectButton);
}

void BonusScript::OnFirstFrame() {
  assert(Available.size() >= kSteps && Lock.size() >= kSteps && Btn.size() >= kSteps &&
         "the scene gives every ladder step its markers and button");
  ShowSteps();
  // A first run's privacy notice and the panel would lie over each other, their texts crossed.
  waitsForPrivacy_ = PrivacyPanel && PrivacyPanel->ActiveInHierarchy();
  if (!waitsForPrivacy_) OpenOnce();
}

void BonusScript::OnFrame() {
  if (!waitsForPrivacy_ || PrivacyPanel->ActiveInHierarchy()) return;
  waitsForPrivacy_ = false;
  OpenOnce();
}

void BonusScript::ShowSteps() {
  // The collected steps show no marker, the step to collect its COLLECT marker, the later ones
  // their lock; an edited value outside 0..6 reads as -1, so every step is locked.
  const int next = ReadInRange(GetEngine(), StoredRanges::Bonus);
  for (int i = 0; i < kSteps; ++i) {
    Available[i]->SetActive(i == next);
    Lock[i]->SetActive(i > next);
    Btn[i]->SetEnabled(i == next);
    if (auto* button = Btn[i]->Owner().GetComponent<engine::Button>()) button->interactable = i == next;
  }
}

void BonusScript::OpenOnce() {
  if (!OpenBonus && AnyAdReady()) {
    BonusPanel->SetActive(true);
    OpenBonus = true;
  }
}

void BonusScript::CoinsRewarded() {
  AdFlowActions actions;
  // The reward action runs inside ShowAd, so capturing this is enough. It also pays for
  // interstitials, which rewardCallback would not; with no ready ad, nothing is paid.
  actions.reward = [this] { CollectButton(); };
  AdWaterfall::ShowAd(actions);
}

void BonusScript::CollectButton() {
  ProfileStore profile(GetStore());
  const int step = profile.GetInt(ProfileKeys::Bonus);
  if (step < 0 || step > kLastStep) return;
  const engine::StoreBatch collect = profile.Batch();
  if (step < kLastStep) profile.SetInt(ProfileKeys::Bonus, step + 1);
  CoinsTxt->text = std::to_string(AddCoins(profile, kLadder[step]));
  ShowSteps();
}

}  // namespace game
