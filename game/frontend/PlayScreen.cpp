// The menu's opening panel, level list and start timeline, read afresh from the profile at each step.
#include "game/frontend/PlayScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/Names.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/SlotCalls.h"
#include "game/content/LevelData.h"
#include "game/frontend/GarageTiers.h"
#include "game/frontend/MyReviewManager.h"
#include "game/level/endScreen.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

/// banner size code the menu's loads pass: the slot's default
constexpr int kDefaultBannerSize = 0;
/// The list's last level that may carry the unlock-by-ad marker on the level after it: the last
/// level never carries it.
constexpr int kLastLockForMarker = kLevelCount - 2;
static_assert(StoredRanges::LockNumber.hi == kLevelCount, "the level list counts its unlocked buttons");

// Slot is an ad controller class with a static instance reference. When no live controller stands
// behind it, the load is skipped, so the menu also opens without its ads.
template <class Slot>
void LoadAdIfLive() {
  if (Slot* slot = Slot::instance.GetLive()) slot->LoadAd(kDefaultBannerSize);
}

}  // namespace

void PlayScreen::Describe(engine::TypeBuilder<PlayScreen>& b) {
  b.Field("Menu", &PlayScreen::Menu)
      .Field("Level", &PlayScreen::Level)
      .Field("SettingPanel", &PlayScreen::SettingPanel)
      .Field("QuitSetting", &PlayScreen::QuitSetting)
      .Field("loading", &PlayScreen::loading)
      .Field("ModesPanel", &PlayScreen::ModesPanel)
      .Field("VehiclePanel", &PlayScreen::VehiclePanel)
      .Field("CoinsTxt", &PlayScreen::CoinsTxt)
      .Field("PrivacyPanel", &PlayScreen::PrivacyPanel)
      .Field("levels", &PlayScreen::levels)
      .Field("Lock", &PlayScreen::Lock)
      .Field("LetsPlay", &PlayScreen::LetsPlay)
      .Field("LockRewardAd", &PlayScreen::LockRewardAd)
      .Field("Selected", &PlayScreen::Selected)
      .Field("Trucks", &PlayScreen::Trucks)
      .Field("LevelSlider", &PlayScreen::LevelSlider)
      .Field("highlighted_", &PlayScreen::highlighted_)
      .Field("chosen_", &PlayScreen::chosen_)
      .StaticField("instance", &PlayScreen::instance)
      .Operation("StartBtn", &PlayScreen::StartBtn)
      .Operation("ShowInterstitialAd", &PlayScreen::ShowInterstitialAd)
      .Operation("StartBtnTwo", &PlayScreen::StartBtnTwo)
      .Operation("Modes", &PlayScreen::Modes)
      .Operation("ModesContinue", &PlayScreen::ModesContinue)
      .Operation("level", &PlayScreen::level)
      .Operation("LevelContinue", &PlayScreen::LevelContinue)
      .Operation("LoadScene", &PlayScreen::LoadScene)
      .Operation("LevelAnim", &PlayScreen::LevelAnim)
      .Operation("UnlockOneLevel", &PlayScreen::UnlockOneLevel)
      .Operation("FuncVehicle", &PlayScreen::FuncVehicle)
      .Operation("levelScrollingFunc", &PlayScreen::levelScrollingFunc)
      .Operation("InitLevelsFunc", &PlayScreen::InitLevelsFunc);
}

void PlayScreen::OnCreated() {
  instance = this;
  GetTime().SetTimeScale(1.0);
  ProfileStore profile(GetStore());
  CoinsTxt->text = std::to_string(profile.GetInt(ProfileKeys::coins));
  Trucks->SetActive(true);
  if (profile.GetInt(ProfileKeys::LockNumber) > kLevelCount || profile.GetInt(ProfileKeys::LevelNumber) > kLevelCount) {
    const engine::StoreBatch cap = profile.Batch();
    profile.SetInt(ProfileKeys::LockNumber, kLevelCount);
    profile.SetInt(ProfileKeys::LevelNumber, kLevelCount);
  }
  const bool firstRun = profile.GetInt(ProfileKeys::onlyone) == 0;
  PrivacyPanel->SetActive(firstRun);
  if (firstRun) {
    const engine::StoreBatch firstVisit = profile.Batch();
    profile.SetInt(ProfileKeys::onlyone, 1);
    profile.SetInt(ProfileKeys::LockNumber, 1);
    profile.SetInt(ProfileKeys::player, 0);
  }
  const bool levelsMode = profile.GetInt(ProfileKeys::Modes) == 0;
  if (endScreen::EndingBool) {
    Menu->SetActive(false);
    (levelsMode ? Level : ModesPanel)->SetActive(true);
    FuncVehicle();
    endScreen::EndingBool = false;
  } else {
    Menu->SetActive(true);
    (levelsMode ? Level : ModesPanel)->SetActive(false);
  }
  // The list scrolls to the page of the level it raises "LockNumber" to, not the one before.
  InitLevelsFunc();
  levelScrollingFunc();
}

void PlayScreen::OnFirstFrame() {
  // A load does not show a view a level or its end screen hid: the menu shows its banner itself.
  LoadAdIfLive<BannerViewController>();
  ShowAdIfLive<BannerViewController>();
  LoadAdIfLive<MRECViewController>();
  if (ProfileStore(GetStore()).GetInt(ProfileKeys::LockNumber) == 2)
    if (MyReviewManager* review = MyReviewManager::instance.GetLive()) review->ShowTheReview();
}

void PlayScreen::OnFrame() {
  if (GetInput().GetKey("Escape")) QuitSetting->SetActive(true);
}

void PlayScreen::FuncVehicle() {
  if (!endScreen::EndingBool) return;
  ProfileStore profile(GetStore());
  // Only the highest tier in reach counts. With 12,000 coins that is garage index 2 at 10,000; if
  // its key is already non-zero, the panels stay as they are. MenuScreen preselects by the same
  // test, so the garage first opens on that quad.
  const GarageTier* tier = TierReached(profile.GetInt(ProfileKeys::coins));
  if (!tier || profile.GetInt(tier->key) != 0) return;
  Menu->SetActive(false);
  Level->SetActive(false);
  ModesPanel->SetActive(false);
  VehiclePanel->SetActive(true);
}

// Scrolls in bands of five levels so that the newest unlocked one is in view: LockNumber 7 gives
// 0.33, 16 gives 1. A number above 20 leaves the slider where it is.
void PlayScreen::levelScrollingFunc() {
  const int lock = ProfileStore(GetStore()).GetInt(ProfileKeys::LockNumber);
  if (lock <= 5)
    LevelSlider->SetValue(0.0f);
  else if (lock <= 10)
    LevelSlider->SetValue(0.33f);
  else if (lock <= 15)
    LevelSlider->SetValue(0.65f);
  else if (lock <= kLevelCount)
    LevelSlider->SetValue(1.0f);
}

void PlayScreen::InitLevelsFunc() {
  ProfileStore profile(GetStore());
  if (profile.GetInt(ProfileKeys::LockNumber) < profile.GetInt(ProfileKeys::LevelNumber))
    profile.SetInt(ProfileKeys::LockNumber, profile.GetInt(ProfileKeys::LevelNumber));
  // The list indexes its 20 buttons with it: a value the first run and the cap left unguarded
  // (an edited profile, "LevelNumber" below 1 with "LockNumber" 0) plays safe.
  const int unlocked = ReadInRange(GetEngine(), StoredRanges::LockNumber);
  for (int k = 0; k < unlocked; ++k) {
    levels[k]->GetComponent<engine::Button>()->interactable = true;
    Lock[k]->SetActive(false);
    LockRewardAd[k]->SetActive(false);
    LetsPlay[k]->SetActive(false);
  }
  LetsPlay[unlocked - 1]->SetActive(true);
  Highlight(unlocked);
  if (unlocked <= kLastLockForMarker) LockRewardAd[unlocked]->SetActive(true);
}

void PlayScreen::UnlockOneLevel() {
  ProfileStore profile(GetStore());
  const int lock = profile.GetInt(ProfileKeys::LockNumber);
  if (lock == 0)
    profile.SetInt(ProfileKeys::LockNumber, 2);
  else if (lock < kLevelCount)
    profile.SetInt(ProfileKeys::LockNumber, lock + 1);
  // Reads LockNumber back from the profile, so the new value has to be stored before this call.
  InitLevelsFunc();
}

void PlayScreen::LevelAnim() { Highlight(ProfileStore(GetStore()).GetInt(ProfileKeys::LevelNumber)); }

void PlayScreen::Highlight(int level) {
  // Levels 1..20 only: the list always highlights one level, the one PLAY starts.
  if (level < 1 || level > kLevelCount) return;
  highlighted_ = level;
  for (int k = 0; k < kLevelCount; ++k) {
    SetAttention(k, k == level - 1);
    Selected[k]->SetActive(k == level - 1);
  }
}

void PlayScreen::SetAttention(int index, bool on) {
  // A button without an Animator is passed over.
  if (auto* animator = levels[index]->GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

// Uses the same delays as StartPlay but ends in StartBtnTwo, which takes the overlay down and
// stays in the menu instead of loading the level scene.
void PlayScreen::StartBtn() {
  loading->SetActive(true);
  Invoke(&PlayScreen::StartBtnTwo, kStartDelay);
  Invoke(&PlayScreen::ShowInterstitialAd, kInterstitialDelay);
  ShowAdIfLive<MRECViewController>();
}

void PlayScreen::StartBtnTwo() {
  loading->SetActive(false);
  HideAdIfLive<MRECViewController>();
}

void PlayScreen::ShowInterstitialAd() { ShowAdIfLive<InterstitialAdController>(); }

void PlayScreen::Modes(int i) { ProfileStore(GetStore()).SetInt(ProfileKeys::Modes, i); }

void PlayScreen::ModesContinue() {
  // Only the three modes the game has; any other stored value starts nothing.
  const int mode = ReadInRange(GetEngine(), StoredRanges::Modes);
  if (mode == 0) {
    Level->SetActive(true);
  } else if (mode == 1 || mode == 2) {
    // The 0 means that no listed level is being played: InitLevelsFunc then raises nothing and
    // LevelAnim animates no button.
    ProfileStore(GetStore()).SetInt(ProfileKeys::LevelNumber, 0);
    StartPlay();
  }
}

void PlayScreen::level(int i) {
  ProfileStore(GetStore()).SetInt(ProfileKeys::LevelNumber, i);
  chosen_ = i;
  Highlight(i);
}

void PlayScreen::LevelContinue() {
  // "LevelNumber" may still hold the level of an earlier visit or 0 from a free mode: the level
  // the player sees highlighted is the one that plays.
  if (chosen_ != highlighted_) level(highlighted_);
  StartPlay();
}

// Passes nothing on to LoadScene, so the mode and level must already be in the profile when this
// is called.
void PlayScreen::StartPlay() {
  loading->SetActive(true);
  Invoke(&PlayScreen::LoadScene, kStartDelay);
  Invoke(&PlayScreen::ShowInterstitialAd, kInterstitialDelay);
  ShowAdIfLive<MRECViewController>();
}

void PlayScreen::LoadScene() {
  GetScenes().Load(kLevelScene);
  // StartPlay's timeline has no other step that hides the medium rectangle or the banner;
  // StartBtnTwo serves StartBtn alone.
  HideAdIfLive<MRECViewController>();
  HideAdIfLive<BannerViewController>();
}

}  // namespace game
