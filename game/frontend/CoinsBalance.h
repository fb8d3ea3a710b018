// A label that shows the coin balance and follows every change of it.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

/// "coins" changes from many places (rewards paid when an ad opens, purchases, scripts, store
/// batches), so the label reads it each frame rather than each writer knowing every label.
class CoinsBalance : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "CoinsBalance";
  static void Describe(engine::TypeBuilder<CoinsBalance>& b);

  /// Scene: the label, which shows "coins" in plain decimal digits from creation on.
  engine::Ref<engine::Text> CoinsTxt;

 protected:
  void OnCreated() override;
  /// A label on a panel that opens shows the balance of that frame, not the one it was hidden with.
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Refresh();
};

}  // namespace game
