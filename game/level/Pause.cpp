// Pause menu operations; every way out sets the time scale back to 1 before its scene change.
#include "game/level/Pause.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Names.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/SlotCalls.h"
#include "game/content/LevelData.h"
#include "game/level/LevelOutcome.h"
#include "game/level/endScreen.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

// Opens and closes the level's pause menu and turns its buttons into scene changes. Restart, leave
// and skip put the time scale back to 1, schedule a load through Invoke and ask for an
// interstitial meanwhile; the load then hides the banner shown at the first frame. Skip also
// charges coins and advances the stored level, so it stops one short of the last level, which has
// no next.
constexpr int kLastSkippableLevel = kLevelCount - 1;

}  // namespace

void Pause::Describe(engine::TypeBuilder<Pause>& b) {
  b.Field("PauseMenu", &Pause::PauseMenu)
      .Field("skipButton", &Pause::skipButton)
      .Field("skipTaken_", &Pause::skipTaken_)
      .Operation("PauseBtn", &Pause::PauseBtn)
      .Operation("ResumeBtn", &Pause::ResumeBtn)
      .Operation("RestartBtn", &Pause::RestartBtn)
      .Operation("MenuBtn", &Pause::MenuBtn)
      .Operation("SkipBtn", &Pause::SkipBtn)
      .Operation("YesBtn", &Pause::YesBtn)
      .Operation("NoBtn", &Pause::NoBtn)
      .Operation("LoadSceneDemo", &Pause::LoadSceneDemo)
      .Operation("LoadSceneJun", &Pause::LoadSceneJun);
}

// Set at creation, so a scale left at 0 or 0.001 cannot hold up this level's delays.
void Pause::OnCreated() { GetTime().SetTimeScale(1.0); }

void Pause::OnFirstFrame() {
  ShowAdIfLive<BannerViewController>();
  if (!SkipHasALevel()) skipButton->SetActive(false);
}

void Pause::OnFrame() {
  // Escape only opens the menu; on an open one it sets the same values again.
  if (GetInput().GetKey("Escape")) PauseBtn();
}

void Pause::PauseBtn() {
  // Paused, the end's delayed calls would creep at a thousandth, under the loading cover too.
  if (LevelHasOutcome(GetEngine())) return;
  PauseMenu->SetEnabled(true);
  GetTime().SetTimeScale(kPausedTimeScale);
}

// PauseBtn would refuse here, because the countdown's loss already counts as the outcome.
void Pause::OpenOverTimeOut() { PauseMenu->SetEnabled(true); }

void Pause::ResumeBtn() {
  PauseMenu->SetEnabled(false);
  GetTime().SetTimeScale(1.0);
}

void Pause::NoBtn() { ResumeBtn(); }

void Pause::RestartBtn() {
  Invoke(&Pause::LoadSceneDemo, kSceneChangeDelay);
  // The delay runs in scaled time: at the paused 0.001, its 0.1 s would last 100 real seconds.
  GetTime().SetTimeScale(1.0);
  ShowAdIfLive<InterstitialAdController>();
}

void Pause::MenuBtn() {
  GetTime().SetTimeScale(1.0);
  Invoke(&Pause::LoadSceneJun, kSceneChangeDelay);
  ShowAdIfLive<InterstitialAdController>();
}

void Pause::YesBtn() { MenuBtn(); }

void Pause::SkipBtn() {
  // A second press within the 0.1 s before the change would charge and advance once more.
  if (skipTaken_) return;
  ProfileStore profile(GetStore());
  // Exactly 2500 coins are enough and leave 0; with 2499 nothing changes.
  if (!SkipHasALevel() || profile.GetInt(ProfileKeys::coins) < kSkipPrice) return;
  const int levelNumber = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  skipTaken_ = true;
  // Lives until the method returns, so the charge and the advance belong to one batch: 4000 coins
  // at level 7 become 1500 at level 8.
  const engine::StoreBatch skip = profile.Batch();
  profile.SetInt(ProfileKeys::coins, profile.GetInt(ProfileKeys::coins) - kSkipPrice);
  profile.SetInt(ProfileKeys::LevelNumber, levelNumber + 1);
  endScreen::EndingBool = true;
  GetTime().SetTimeScale(1.0);
  Invoke(&Pause::LoadSceneJun, kSceneChangeDelay);
  ShowAdIfLive<InterstitialAdController>();
}

bool Pause::SkipHasALevel() {
  const int levelNumber = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  // False for 0, the free modes, and for level 20.
  return levelNumber >= 1 && levelNumber <= kLastSkippableLevel;
}

void Pause::LoadSceneDemo() {
  GetScenes().Load(kLevelScene);
  HideAdIfLive<BannerViewController>();
}

void Pause::LoadSceneJun() {
  GetScenes().Load(kMainMenuScene);
  HideAdIfLive<BannerViewController>();
}

}  // namespace game
