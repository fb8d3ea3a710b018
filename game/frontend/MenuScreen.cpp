// The garage's browsing, buying and choice, with ownership and the balance read from the profile each time.
#include "game/frontend/MenuScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/frontend/GarageTiers.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
void MenuScreen::Describe(engine::TypeBuilder<MenuScreen>& b) {
  b.Field("selectedIndex", &MenuScreen::selectedIndex)
      .Field("SelectBtn", &MenuScreen::SelectBtn)
      .Field("BuyBtn", &MenuScreen::BuyBtn)
      .Field("BuyPrice", &MenuScreen::BuyPrice)
      .Field("ErrorMsg", &MenuScreen::ErrorMsg)
      .Field("CoinsTxt", &MenuScreen::CoinsTxt)
      .Field("Quads", &MenuScreen::Quads)
      .Field("QuadsSpecs", &MenuScreen::QuadsSpecs)
      .Field("QuadsSlectedImg", &MenuScreen::QuadsSlectedImg)
      .StaticField("instance", &MenuScreen::instance)
      .Operation("NextQuad", &MenuScreen::NextQuad)
      .Operation("PreviousQuad", &MenuScreen::PreviousQuad)
      .Operation("SetIndex", &MenuScreen::SetIndex)
      .Operation("QuadFunction", &MenuScreen::QuadFunction)
      .Operation("QuadChanger", &MenuScreen::QuadChanger)
      .Operation("SelectBrn", &MenuScreen::SelectBrn)
      .Operation("QuadPurchaser", &MenuScreen::QuadPurchaser);
}

void MenuScreen::OnFirstFrame() {
  instance = this;
  GetTime().SetTimeScale(1.0);
  ProfileStore profile(GetStore());
  if (const GarageTier* tier = TierReached(profile.GetInt(ProfileKeys::coins))) {
    if (profile.GetInt(tier->key) == 0) selectedIndex = tier->index;
  } else {
    selectedIndex = ReadInRange(GetEngine(), StoredRanges::player);
  }
  Refresh();
}

int MenuScreen::QuadCount() const { return static_cast<int>(Quads.size()); }

bool MenuScreen::InGarage(int index) const { return index >= 0 && index < QuadCount(); }

void MenuScreen::Refresh() {
  QuadFunction();
  QuadChanger();
}

void MenuScreen::NextQuad() {
  if (!InGarage(selectedIndex)) return;
  selectedIndex = (selectedIndex + 1) % QuadCount();
  Refresh();
}

void MenuScreen::PreviousQuad() {
  if (!InGarage(selectedIndex)) return;
  selectedIndex = (selectedIndex + QuadCount() - 1) % QuadCount();
  Refresh();
}

void MenuScreen::SetIndex(int index) {
  selectedIndex = index;
  Refresh();
}

void MenuScreen::QuadFunction() {
  if (selectedIndex == 0) {
    SelectBtn->SetActive(true);
    BuyBtn->SetActive(false);
    return;
  }
  const GarageTier* tier = TierOf(selectedIndex);
  if (!tier) return;
  const bool owned = ProfileStore(GetStore()).GetInt(tier->key) == 1;
  SelectBtn->SetActive(owned);
  BuyBtn->SetActive(!owned);
  if (!owned) BuyPrice->text = tier->priceLabel;
}

void MenuScreen::QuadChanger() {
  for (int k = 0; k < QuadCount(); ++k) {
    Quads[k]->SetActive(false);
    QuadsSpecs[k]->SetActive(false);
    QuadsSlectedImg[k]->SetActive(false);
  }
  // An index a script or a thumbnail set outside the garage shows no quad rather than reading
  // past the quads it holds.
  if (InGarage(selectedIndex)) {
    Quads[selectedIndex]->SetActive(true);
    QuadsSpecs[selectedIndex]->SetActive(true);
    QuadsSlectedImg[selectedIndex]->SetActive(true);
  }
  ErrorMsg->Owner().SetActive(false);
}

void MenuScreen::SelectBrn() {
  // "player" indexes the level scene's quads: only a garage index is ever written.
  if (InGarage(selectedIndex)) ProfileStore(GetStore()).SetInt(ProfileKeys::player, selectedIndex);
}

void MenuScreen::QuadPurchaser() {
  ProfileStore profile(GetStore());
  // A quad already owned is not paid for again: a second buy reaching the button in the same
  // step as the first (two fingers, a double event) would otherwise charge twice.
  const GarageTier* tier = TierOf(selectedIndex);
  if (tier && profile.GetInt(tier->key) != 1) {
    const int coins = profile.GetInt(ProfileKeys::coins);
    if (coins < tier->price) {
      SelectBtn->SetActive(false);
      BuyBtn->SetActive(true);
      ErrorMsg->Owner().SetActive(true);
      ErrorMsg->text = tier->shortMessage;
    } else {
      SelectBtn->SetActive(true);
      BuyBtn->SetActive(false);
      const engine::StoreBatch purchase = profile.Batch();
      profile.SetInt(ProfileKeys::coins, coins - tier->price);
      profile.SetInt(tier->key, 1);
    }
  }
  CoinsTxt->text = std::to_string(profile.GetInt(ProfileKeys::coins));
}

}  // namespace game
