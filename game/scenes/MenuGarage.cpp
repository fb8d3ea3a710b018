// The garage panel, one model, card and thumbnail per quad of the catalogue.
#include "game/scenes/MenuGarage.h"

#include <string>

#include "engine/ui/UiRect.h"
#include "game/content/QuadCatalogue.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::GameObject;
using engine::UiCall;

MenuScreen& BuildGarage(engine::Engine& engine, GameObject& garage, GameObject& menu) {
  auto& garageScreen = garage.AddComponent<MenuScreen>();
  ui::Rows(
      engine, garage,
      {
          {"SelectBtn", {ui::kBottom, {-170, 110}, {300, 90}}, "SELECT", ui::Op(garageScreen, &MenuScreen::SelectBrn)},
          {"BuyBtn", {ui::kBottom, {170, 110}, {300, 90}}, "BUY", ui::Op(garageScreen, &MenuScreen::QuadPurchaser)},
          {"ErrorMsg", {ui::kBottom, {0, 190}, {760, 50}}, "", std::nullopt, 28},
      });
  auto& quads = engine.CreateObject("Quads", &garage);
  quads.AddComponent<engine::UiRect>();
  auto& specs = engine.CreateObject("QuadsSpecs", &garage);
  specs.AddComponent<engine::UiRect>();
  const QuadCatalogue& catalogue = ShippedQuads();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const int k = static_cast<int>(i);
    const std::string n = std::to_string(k);
    ui::Label(engine, quads, "Quad" + n, {ui::kCentre, {0, 40}, {560, 120}}, catalogue[i].name, 56);
    ui::Label(engine, specs, "Card" + n, {ui::kCentre, {0, -50}, {560, 50}}, catalogue[i].card, 28);
    auto& thumb = ui::Button(engine, garage, "Thumb" + n, {ui::kTop, {-340.0f + 170.0f * k, -115}, {150, 60}},
                             std::to_string(k + 1), UiCall::Of(garageScreen, &MenuScreen::SetIndex, k));
    auto& mark = ui::Panel(engine, thumb.Owner(), "Selected", {ui::kBottom, {0, 4}, {150, 8}}, ui::kMarkColour);
    garageScreen.QuadsSlectedImg.push_back(&mark);
  }
  ui::Rows(
      engine, garage,
      {
          {"PreviousBtn", {ui::kLeft, {140, 0}, {140, 120}}, "<", ui::Op(garageScreen, &MenuScreen::PreviousQuad), 56},
          {"NextBtn", {ui::kRight, {-140, 0}, {140, 120}}, ">", ui::Op(garageScreen, &MenuScreen::NextQuad), 56},
      });
  // The buy button carries its price under its caption.
  GameObject& buy = *garage.FindChild("BuyBtn");
  ui::Label(engine, buy, "BuyPrice", {ui::kBottom, {0, 16}, {280, 30}}, "", 24);
  buy.FindChild("Text")->GetComponent<engine::UiRect>()->position = {0, 16};
  garage.FindChild("ErrorMsg")->SetActive(false);
  ui::BackButton(engine, garage, menu);
  return garageScreen;
}

}  // namespace game
