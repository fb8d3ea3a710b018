// The "Ending" scene's controller: 5 s of loading with banner ads, then the win or lose panel.
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// Reads the outcome from Player::winlose and reports it as the analytics event
/// "Level_Number". Its buttons return to "MainMenu"; EndingBool asks the menu to open on the
/// level list (or the mode choice) instead of its main panel.
class endScreen : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "endScreen";
  static void Describe(engine::TypeBuilder<endScreen>& b);

  /// loading screen: shown for the first 5 s and again when a button leaves the scene
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> winpanel;
  engine::Ref<engine::GameObject> losepanel;
  /// the run's account and route map, shown with either panel
  engine::Ref<engine::GameObject> RunResult;
  /// quit confirmation, opened while Escape is held
  engine::Ref<engine::GameObject> QuitSetting;
  /// one-shot message to the next menu: open on the level list or the mode choice
  static inline bool EndingBool = false;
  /// background music; its volume is the profile's "BkMusic" (stored by the menu, which a run
  /// passes before any level)
  engine::Ref<engine::AudioSource> BkMusic;

  /// Shows the result with its fanfare or its sting and sends the analytics event; 5 s after
  /// the first frame.
  void func();
  void RestartBtn();
  void NextLevelBtn();
  void MenuBtn();
  /// The skip by a rewarded ad: counts the level as passed (mode 0, below level 20). Once taken
  /// it does nothing more until the scene changes.
  void SkipLevelReward();
  /// The skip would pass a level: "LevelNumber" below 20 in mode 0. Elsewhere its offer is not shown.
  bool SkipTakesALevel();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void LeaveForMenu(bool endingBool);

  /// a skip has been counted; the scene change it asked for has not come yet
  bool skipTaken_ = false;
};

}  // namespace game
