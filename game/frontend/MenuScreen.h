// The quad garage: browse the catalogue's quads, buy those that cost coins, choose the one the level spawns.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

/// Sits on the garage panel, so its start step (the preselection by coins) runs at the garage's
/// first opening in each visit of the menu. Buying does not select: only SelectBrn writes "player".
class MenuScreen : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "MenuScreen";
  static void Describe(engine::TypeBuilder<MenuScreen>& b);

  /// garage index 0..kQuadCount − 1 of the quad on show
  int selectedIndex = 0;
  engine::Ref<engine::GameObject> SelectBtn;
  engine::Ref<engine::GameObject> BuyBtn;
  /// the price on the buy button
  engine::Ref<engine::Text> BuyPrice;
  /// the short-balance message; its object is shown only after a failed buy
  engine::Ref<engine::Text> ErrorMsg;
  engine::Ref<engine::Text> CoinsTxt;
  /// one each per garage index, as many as the catalogue holds: the model, its card, its thumbnail's highlight
  std::vector<engine::Ref<engine::GameObject>> Quads;
  std::vector<engine::Ref<engine::GameObject>> QuadsSpecs;
  std::vector<engine::Ref<engine::GameObject>> QuadsSlectedImg;

  /// the garage of the current menu scene; set at its start step
  static inline engine::Ref<MenuScreen> instance;

  void NextQuad();
  void PreviousQuad();
  void SetIndex(int index);
  void QuadFunction();
  void QuadChanger();
  void SelectBrn();
  /// Buys the quad on show when the coins cover its price (an equal balance does); a quad
  /// already owned costs nothing more.
  void QuadPurchaser();

 protected:
  void OnFirstFrame() override;

 private:
  /// the quads the scene built, one per garage index
  int QuadCount() const;
  bool InGarage(int index) const;
  void Refresh();
};

}  // namespace game
