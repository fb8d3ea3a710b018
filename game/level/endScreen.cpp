// The end screen's timeline, its result panels, its analytics event and its ways back to the menu.
#include "game/level/endScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/analytics/Analytics.h"
#include "game/Names.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/MRECViewController.h"
#include "game/ads/SlotCalls.h"
#include "game/content/LevelData.h"
#include "game/frontend/UiSounds.h"
#include "game/level/Player.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

// Runs the end scene from loading screen to result and back to the menu. The first frame schedules
// func, which picks the panel from Player::winlose; the buttons and the skip reward then load the
// menu and hide the ads. EndingBool is static, so it outlives this scene and carries the choice of
// menu view across the load.
constexpr double kLoadingTime = 5.0;  // seconds of scaled time before the result shows
// The last level has none after it, so a skip stops one short: from 19 it stores 20.
constexpr int kLastSkippableLevel = kLevelCount - 1;

void HideBannerAds() {
  HideAdIfLive<MRECViewController>();
  HideAdIfLive<BannerViewController>();
}

}  // namespace

void endScreen::Describe(engine::TypeBuilder<endScreen>& b) {
  b.Field("Loading", &endScreen::Loading)
      .Field("winpanel", &endScreen::winpanel)
      .Field("losepanel", &endScreen::losepanel)
      .Field("RunResult", &endScreen::RunResult)
      .Field("QuitSetting", &endScreen::QuitSetting)
      .StaticField("EndingBool", &endScreen::EndingBool, false)
      .Field("BkMusic", &endScreen::BkMusic)
      .Field("skipTaken_", &endScreen::skipTaken_)
      .Operation("func", &endScreen::func)
      .Operation("RestartBtn", &endScreen::RestartBtn)
      .Operation("NextLevelBtn", &endScreen::NextLevelBtn)
      .Operation("MenuBtn", &endScreen::MenuBtn)
      .Operation("SkipLevelReward", &endScreen::SkipLevelReward);
}

void endScreen::OnFirstFrame() {
  BkMusic->SetVolume(ProfileStore(GetStore()).GetFloat(ProfileKeys::BkMusic));
  // The delay below runs in scaled time, so a scale left at 0 would keep the result from showing.
  GetTime().SetTimeScale(1.0);
  Loading->SetActive(true);
  Invoke(&endScreen::func, kLoadingTime);
  ShowAdIfLive<MRECViewController>();
  ShowAdIfLive<BannerViewController>();
}

void endScreen::OnFrame() {
  if (GetInput().GetKey("Escape")) QuitSetting->SetActive(true);
}

void endScreen::func() {
  Loading->SetActive(false);
  const bool won = Player::winlose != 0;
  losepanel->SetActive(!won);
  winpanel->SetActive(won);
  RunResult->SetActive(true);
  // The sounds and the analytics service may each be absent; the result shows without them.
  if (UiSounds* sounds = UiSounds::instance.GetLive()) won ? sounds->Fanfare() : sounds->Loss();
  if (auto* analytics = GetEngine().GetService<engine::Analytics>())
    analytics->LogEvent("Level_Number", won ? "Success" : "Crashed",
                        ProfileStore(GetStore()).GetInt(ProfileKeys::LevelNumber));
}

void endScreen::RestartBtn() { LeaveForMenu(true); }

void endScreen::NextLevelBtn() { LeaveForMenu(true); }

void endScreen::MenuBtn() { LeaveForMenu(false); }

void endScreen::LeaveForMenu(bool endingBool) {
  // The load is only requested here: this scene's objects are still used below, and the loading
  // screen covers the wait.
  GetScenes().Load(kMainMenuScene);
  Loading->SetActive(true);
  EndingBool = endingBool;
  HideBannerAds();
}

void endScreen::SkipLevelReward() {
  // A second reward before the menu loads (a double tap, two reward events) would add a level again.
  if (skipTaken_) return;
  skipTaken_ = true;
  if (SkipTakesALevel()) {
    // The value is brought into range before adding, so a stored -3 counts as 0 and becomes 1.
    const int levelNumber = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
    ProfileStore(GetStore()).SetInt(ProfileKeys::LevelNumber, levelNumber + 1);
  }
  GetScenes().Load(kMainMenuScene);
  EndingBool = true;
  HideBannerAds();
}

// The level is clamped first: a stored 25 reads as 20 and refuses the skip. Modes is read raw, so
// an absent key counts as mode 0.
bool endScreen::SkipTakesALevel() {
  return ReadInRange(GetEngine(), StoredRanges::LevelNumber) <= kLastSkippableLevel &&
         ProfileStore(GetStore()).GetInt(ProfileKeys::Modes) == 0;
}

}  // namespace game
