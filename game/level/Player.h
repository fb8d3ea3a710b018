// Checkpoints, finish and play-area bounds of a level, seen from the quad's chassis collider.
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/vehicle/JSFollowCamera.h"

namespace engine {
class Collider;
}

namespace game {

/// Sits on the quad's chassis object (the one with its box collider). Wins the level at the
/// finish ("win") or when every active "cube" is collected, loses it on "WorldBounds"; each
/// level ends once, and not here when the countdown or the cargo has ended it.
class Player : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "Player";
  static void Describe(engine::TypeBuilder<Player>& b);

  /// the level's chase camera, switched off at the finish or the bounds
  engine::Ref<JSFollowCamera> JSPlayer;
  /// an end of the level has been triggered
  bool Ads = false;
  /// outcome of the level just ended, read by the end screen: 1 won, 0 lost
  static inline int winlose = 0;
  /// checkpoints collected so far
  engine::Ref<engine::Text> RemainCk;
  /// checkpoints of the level
  engine::Ref<engine::Text> TotalCk;
  engine::Ref<engine::GameObject> WinPanel;
  engine::Ref<engine::GameObject> LosePanel;
  /// active "cube" objects counted at the first frame
  int totalcubes = 0;
  /// checkpoints collected
  int i = 0;
  /// played at each checkpoint
  engine::Ref<engine::AudioSource> CubeAud;
  /// loading screen enabled when the level ends
  engine::Ref<engine::Canvas> loadingPanel;

  /// 3 s after the finish or the last checkpoint: pays levels 1..19 and stores the level's best
  /// time when the run recorded (RunRecorder) beat it, all in one transaction, then "Ending"
  /// 0.2 s later. Runs once per level: a later call (a script's) does nothing.
  void Win();
  /// 3 s after leaving the play area; "Ending" 0.2 s later.
  void Lose();
  void NextLoadScene();

 protected:
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  /// Win has paid out; the scene change it scheduled has not come yet
  bool paidOut_ = false;
};

}  // namespace game
