// The cargo's loss: a red message, then the end screen 2 s later.
#include "game/level/loser.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/Names.h"
#include "game/level/LevelOutcome.h"
#include "game/level/Player.h"

namespace game {

// A tagged box leaving the trigger starts a one-time sequence: the message appears at once, then a
// delayed call records the loss and loads the end scene.
void loser::Describe(engine::TypeBuilder<loser>& b) {
  b.Field("Winfailtxt", &loser::Winfailtxt).Field("Ads", &loser::Ads).Operation("Lose", &loser::Lose);
}

void loser::OnTriggerLeave(engine::Collider& other) {
  // A level won or lost already keeps that outcome: no failure message over it.
  if (other.Owner().Tag() != kCargoTag || LevelHasOutcome(GetEngine())) return;
  Ads = true;
  Winfailtxt->Owner().SetActive(true);
  Winfailtxt->colour = {1.0f, 0.0f, 0.0f, 1.0f};
  Winfailtxt->text = "OPPS! Level Failed. You\nbetter Luck next time.";
  Invoke(&loser::Lose, 2.0);
}

void loser::Lose() {
  // Set before the load, since the end screen picks its panel from this static.
  Player::winlose = 0;
  GetScenes().Load(kEndingScene);
}

}  // namespace game
