// The level's pause menu: slows the game to a thousandth, resumes, restarts, leaves or skips the level.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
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

  void PauseBtn();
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
  /// a skip has been paid for; the scene change it scheduled has not come yet
  bool skipTaken_ = false;
};

}  // namespace game
