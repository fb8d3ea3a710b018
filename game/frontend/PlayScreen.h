// The main menu's controller: the opening panel, the level list, the mode and level choice and the start of play.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace game {

/// Also completes a first run's profile ("onlyone", "LockNumber", "player"), owns the level
/// unlock that the unlock by ad calls, and nudges the player into the garage on the way back
/// from a level when the coins reach a quad not yet owned. Every start of play runs the same
/// timeline: the overlay and the medium rectangle at once, an interstitial at 2.5 s, "demo" at 5 s.
class PlayScreen : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "PlayScreen";
  static void Describe(engine::TypeBuilder<PlayScreen>& b);

  /// seconds of scaled time from a start button to the level scene, and to the interstitial
  static constexpr double kStartDelay = 5.0;
  static constexpr double kInterstitialDelay = 2.5;

  engine::Ref<engine::GameObject> Menu;
  engine::Ref<engine::GameObject> Level;
  /// no operation of this class touches it; the menu's buttons open and close it
  engine::Ref<engine::GameObject> SettingPanel;
  /// opened while Escape is held, never closed here
  engine::Ref<engine::GameObject> QuitSetting;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::GameObject> ModesPanel;
  engine::Ref<engine::GameObject> VehiclePanel;
  /// the coin balance, in plain digits
  engine::Ref<engine::Text> CoinsTxt;
  /// shown on the first run only
  engine::Ref<engine::GameObject> PrivacyPanel;
  /// the 20 level buttons, index k = level k+1; each carries a Button and an Animator (its
  /// attention animation, on while the Animator is enabled)
  std::vector<engine::Ref<engine::GameObject>> levels;
  std::vector<engine::Ref<engine::GameObject>> Lock;
  /// play-next marker of each level button
  std::vector<engine::Ref<engine::GameObject>> LetsPlay;
  /// unlock-by-ad marker of each level button; it carries the button that runs NextLevelAds
  std::vector<engine::Ref<engine::GameObject>> LockRewardAd;
  /// highlight mark of each level button, shown on the one level PLAY starts
  std::vector<engine::Ref<engine::GameObject>> Selected;
  /// the menu's vehicle display
  engine::Ref<engine::GameObject> Trucks;
  /// 0 the list's start .. 1 its end
  engine::Ref<engine::Scrollbar> LevelSlider;

  /// the PlayScreen of the current menu scene; set at creation
  static inline engine::Ref<PlayScreen> instance;

  void StartBtn();
  void ShowInterstitialAd();
  void StartBtnTwo();
  /// "Modes" <- I: 0 the levels, 1 and 2 the free modes.
  void Modes(int i);
  void ModesContinue();
  /// "LevelNumber" <- I, 1..20 from the level buttons; the highlight moves to level I.
  void level(int i);
  /// Starts the highlighted level, first choosing it with level(i) unless this visit already did.
  void LevelContinue();
  void LoadScene();
  /// Moves the highlight to the level "LevelNumber" holds; a free mode's 0 (or an edited value)
  /// leaves it where it is.
  void LevelAnim();
  /// One more unlocked level (0 counts as one, so it becomes 2; 20 stays), then the list again.
  void UnlockOneLevel();
  void FuncVehicle();
  void levelScrollingFunc();
  /// Builds the list from "LockNumber" and highlights its play-next level.
  void InitLevelsFunc();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// The timeline every start of play runs: overlay, medium rectangle, interstitial, "demo".
  void StartPlay();
  void SetAttention(int index, bool on);
  /// The attention animation and the highlight mark on level LEVEL (1..20) only.
  void Highlight(int level);

  /// level 1..20 the list highlights: the one PLAY starts
  int highlighted_ = 1;
  /// the last level(i) of this visit of the menu, 0 before the first
  int chosen_ = 0;
};

}  // namespace game
