// The bonus ladder: seven steps of coins, one step per ad shown, and a panel that opens by itself once per run.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace game {

/// The step to collect is the stored "Bonus" (0..6), the only step whose button can be pressed;
/// the seventh step repeats once six are collected. Sits on an object active when the menu
/// starts, not on BonusPanel, which it opens.
class BonusScript : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "BonusScript";
  static void Describe(engine::TypeBuilder<BonusScript>& b);

  /// ladder steps; the arrays below hold at least this many
  static constexpr int kSteps = 7;

  /// the panel has opened by itself in this run of the app
  static inline bool OpenBonus = false;
  engine::Ref<engine::GameObject> BonusPanel;
  /// the coin balance, refreshed by a collect
  engine::Ref<engine::Text> CoinsTxt;
  /// per step: marker that the step is the one to collect next
  std::vector<engine::Ref<engine::GameObject>> Available;
  /// per step: lock marker
  std::vector<engine::Ref<engine::GameObject>> Lock;
  /// per step: the step button's attention animation, enabled on the step to collect; the
  /// button on the same object is interactable on that step only
  std::vector<engine::Ref<engine::Animator>> Btn;
  /// a notice that goes first: while it is shown the panel waits to open by itself; may be unset
  engine::Ref<engine::GameObject> PrivacyPanel;

  /// A button's call: an ad through the waterfall, which collects the step as it shows.
  void CoinsRewarded();
  /// Pays the current step, moves "Bonus" on and marks the new step; a stored "Bonus" outside
  /// 0..6 pays nothing.
  void CollectButton();

 protected:
  /// Sets the markers from "Bonus", then, once PrivacyPanel is not shown, opens the panel if no
  /// panel opened by itself yet in this run and an ad is ready.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// The markers and the one pressable step, from "Bonus"; a value outside 0..6 marks no step.
  void ShowSteps();
  void OpenOnce();

  /// the opening by itself waits for PrivacyPanel to close
  bool waitsForPrivacy_ = false;
};

}  // namespace game
