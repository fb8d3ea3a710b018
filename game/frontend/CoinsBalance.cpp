// The balance label, written only when the stored balance differs from what it shows.
#include "game/frontend/CoinsBalance.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/profile/ProfileStore.h"

namespace game {

void CoinsBalance::Describe(engine::TypeBuilder<CoinsBalance>& b) { b.Field("CoinsTxt", &CoinsBalance::CoinsTxt); }

void CoinsBalance::OnCreated() { Refresh(); }

void CoinsBalance::OnEnabled() { Refresh(); }

void CoinsBalance::OnFrame() { Refresh(); }

void CoinsBalance::Refresh() {
  std::string shown = std::to_string(ProfileStore(GetStore()).GetInt(ProfileKeys::coins));
  if (CoinsTxt->text != shown) CoinsTxt->text = std::move(shown);
}

}  // namespace game
