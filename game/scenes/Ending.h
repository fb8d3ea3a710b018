// The end screen "Ending": result panels, their buttons, the quit confirmation and the music.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

/// The quit confirmation's own two buttons: yes quits the game, no hides the confirmation.
class QuitConfirmation : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "QuitConfirmation";
  static void Describe(engine::TypeBuilder<QuitConfirmation>& b);

  /// the confirmation panel that NoBtn hides
  engine::Ref<engine::GameObject> panel;

  void YesBtn();
  void NoBtn();
};

/// Objects: "endScreen" (the controller) with the canvas "Canvas" under it holding, bottom to
/// top, "winpanel" (the reward meter "Meter" with its MeterScript: "needle" swung by a
/// NeedleSwing, "CoinMultiply", "NointernetAccess", "RewardBtn", "NoThanksBtn"; buttons
/// "NextLevelBtn", "MenuBtn"), "losepanel" (SkipLevelAd on it: the offer "skipAd" and its
/// notice "NointernetAccess"; "RestartBtn", "MenuBtn"),
/// "Loading" (a cover of the whole screen) and "QuitSetting" ("YesBtn", "NoBtn", over a dimmed
/// screen), and "BkMusic", the looping music.
void BuildEnding(engine::Engine& engine);

}  // namespace game
