// The level scene's set-up from the profile (level objects, environment, caption) and its countdown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

/// Sets the level up in its creation step, so the chosen level objects are on before any
/// first-frame step counts their checkpoints. The countdown runs in scaled time: it stands
/// still at time scale 0 and creeps at the pause menu's 0.001.
class Game : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "Game";
  static void Describe(engine::TypeBuilder<Game>& b);

  /// the 20 level objects, switched off by the scene; entry k is level k + 1
  std::vector<engine::Ref<engine::GameObject>> level;
  engine::Ref<engine::GameObject> MountainEnv;
  engine::Ref<engine::GameObject> SnowEnv;
  /// the two lights whose intensity the set-up chooses (1.75 mountain, 1.2 snow)
  engine::Ref<engine::Light> light1;
  engine::Ref<engine::Light> light2;
  /// material names written to RenderSettings::skyboxMaterial
  std::string skyMountain;
  std::string skySnow;
  /// seconds of scaled time left on the countdown
  float totalTime = 300.0f;
  /// countdown display, "MM:SS"
  engine::Ref<engine::Text> timer;
  /// true in the free modes: no countdown, the display reads "00:00"
  bool timeroff = false;
  /// shown when the countdown runs out
  engine::Ref<engine::GameObject> LosePanel;
  /// the countdown's loss has been triggered (it triggers once, and only as the level's first outcome)
  bool Ads = false;
  /// loading screen enabled when the level ends on time-out
  engine::Ref<engine::Canvas> loadingPanel;
  /// level caption: "LEVEL N" or "Open World"
  engine::Ref<engine::Text> levelNumb;
  /// shown at the start of every level
  engine::Ref<engine::GameObject> InstructionPanel;
  /// falling snow, on in the snow set-up only
  engine::Ref<engine::GameObject> SnowParticle;

  /// Shows TOTALSECONDS as "MM:SS" (seconds rounded half to even) and, on the first frame the
  /// countdown is below zero, freezes the game, opens the pause menu over the lose panel and
  /// schedules Lose; not when the level has its outcome already.
  void UpdateLevelTimer(float totalSeconds);
  /// Ends the level as lost; 0.2 s later "Ending".
  void Lose();
  void NextLoadScene();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void ApplyMountain();
  void ApplySnow();

  /// seconds, the countdown kept in double: at the pause menu's 1/60000 s per frame a float
  /// near 300 would round every step to a whole ulp and run 83 % fast; a write to totalTime
  /// from outside (a scene, a script) is taken over on the next frame
  double remaining_ = 300.0;
};

}  // namespace game
