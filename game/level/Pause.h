// The level's pause menu: slows the game to a thousandth, resumes, restarts, leaves or skips the level.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

/// Also shows the banner for the level's duration and puts the time scale back to 1 when the
/// level scene is created. Every way out offers an interstitial and changes scene 0.1 s later.
class Pause : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "Pause";
  static void Describe(engine::TypeBuilder<Pause>& b);

  /// time scale while paused: not 0, so the game creeps on
  static constexpr double kPausedTimeScale = 0.001;
  /// seconds of scaled time between a button and its scene change
  static constexpr double kSceneChangeDelay = 0.1;
  /// coins a skip costs
  static constexpr int kSkipPrice = 2500;

  /// holds the pause menu's buttons; enabled while paused
  engine::Ref<engine::Canvas> PauseMenu;
  /// the menu's SKIP LEVEL button: hidden from the first frame where the skip has no level to
  /// take (level 20, the free modes)
  engine::Ref<engine::GameObject> skipButton;

  /// Opens the menu and slows the game; nothing once the level has its outcome, whose end is
  /// then on its way.
  void PauseBtn();
  /// The countdown has run out and frozen the game: the menu opens over the lose panel and the
  /// time scale stays 0 until one of its buttons lets the level go on.
  void OpenOverTimeOut();
  void ResumeBtn();
  void RestartBtn();
  void MenuBtn();
  /// Levels 1..19 only, when the coins cover the price; otherwise nothing at all. Once taken it
  /// does nothing more until the scene changes.
  void SkipBtn();
  void YesBtn();
  void NoBtn();
  void LoadSceneDemo();
  void LoadSceneJun();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// "LevelNumber" is one of levels 1..19, the ones a skip passes
  bool SkipHasALevel();

  /// a skip has been paid for; the scene change it scheduled has not come yet
  bool skipTaken_ = false;
};

}  // namespace game
