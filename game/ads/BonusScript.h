// The bonus ladder: seven steps of coins, one step per ad shown, and a panel that opens by itself once per run.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace game {

/// The step to collect is the stored "Bonus" (0..6); the seventh step repeats once six are
/// collected. Sits on an object active when the menu starts, not on BonusPanel, which it opens.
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
  /// per step: the step button's attention animation, enabled on the step to collect
  std::vector<engine::Ref<engine::Animator>> Btn;

  /// A button's call: an ad through the waterfall, which collects the step as it shows.
  void CoinsRewarded();
  /// Pays the current step and moves "Bonus" on; a stored "Bonus" outside 0..6 pays nothing.
  /// The markers show the new step at the object's next first frame.
  void CollectButton();

 protected:
  /// Sets the markers from "Bonus", then opens the panel if no panel opened by itself yet in
  /// this run and an ad is ready.
  void OnFirstFrame() override;
};

}  // namespace game
