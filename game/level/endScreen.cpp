// The end screen's timeline, its result panels, its analytics event and its ways back to the menu.
#include "game/level/endScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/analytics/Analytics.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/MRECViewController.h"
#include "game/level/Player.h"
#include "game/profile/ProfileStore.h"

namespace game {
namespace {

constexpr double kLoadingTime = 5.0;  // seconds of scaled time before the result shows
constexpr int kLastSkippableLevel = 19;

void HideBannerAds() {
  if (auto* mrec = MRECViewController::instance.GetLive()) mrec->HideAd();
  if (auto* banner = BannerViewController::instance.GetLive()) banner->HideAd();
}

}  // namespace

void endScreen::Describe(engine::TypeBuilder<endScreen>& b) {
  b.Field("Loading", &endScreen::Loading)
      .Field("winpanel", &endScreen::winpanel)
      .Field("losepanel", &endScreen::losepanel)
      .Field("QuitSetting", &endScreen::QuitSetting)
      .StaticField("EndingBool", &endScreen::EndingBool, false)
      .Field("BkMusic", &endScreen::BkMusic)
      .Operation("func", &endScreen::func)
      .Operation("RestartBtn", &endScreen::RestartBtn)
      .Operation("NextLevelBtn", &endScreen::NextLevelBtn)
      .Operation("MenuBtn", &endScreen::MenuBtn)
      .Operation("SkipLevelReward", &endScreen::SkipLevelReward);
}

void endScreen::OnFirstFrame() {
  BkMusic->SetVolume(ProfileStore(GetStore()).GetFloat(ProfileKeys::BkMusic));
  GetTime().SetTimeScale(1.0);
  Loading->SetActive(true);
  Invoke(&endScreen::func, kLoadingTime);
  if (auto* mrec = MRECViewController::instance.GetLive()) mrec->ShowAd();
  if (auto* banner = BannerViewController::instance.GetLive()) banner->ShowAd();
}

void endScreen::OnFrame() {
  if (GetInput().GetKey("Escape")) QuitSetting->SetActive(true);
}

void endScreen::func() {
  Loading->SetActive(false);
  const bool won = Player::winlose != 0;
  losepanel->SetActive(!won);
  winpanel->SetActive(won);
  if (auto* analytics = GetEngine().GetService<engine::Analytics>())
    analytics->LogEvent("Level_Number", won ? "Success" : "Crashed",
                        ProfileStore(GetStore()).GetInt(ProfileKeys::LevelNumber));
}

void endScreen::RestartBtn() { LeaveForMenu(true); }

void endScreen::NextLevelBtn() { LeaveForMenu(true); }

void endScreen::MenuBtn() { LeaveForMenu(false); }

void endScreen::LeaveForMenu(bool endingBool) {
  GetScenes().Load("MainMenu");
  Loading->SetActive(true);
  EndingBool = endingBool;
  HideBannerAds();
}

void endScreen::SkipLevelReward() {
  ProfileStore profile(GetStore());
  if (profile.GetInt(ProfileKeys::LevelNumber) <= kLastSkippableLevel && profile.GetInt(ProfileKeys::Modes) == 0)
    profile.SetInt(ProfileKeys::LevelNumber, profile.GetInt(ProfileKeys::LevelNumber) + 1);
  GetScenes().Load("MainMenu");
  EndingBool = true;
  HideBannerAds();
}

}  // namespace game
