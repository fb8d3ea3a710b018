// The garage panel over the menu's 3D stand: per quad of the catalogue its name, card, measured
// bars and thumbnail, with the arrows beside the model and the status opposite the card.
#include "game/scenes/MenuGarage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/QuadStats.h"
#include "game/scenes/GarageStatus.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::GameObject;
using engine::UiCall;

namespace {

/// RGBA of the boxes the garage's texts stand on over the 3D scene
constexpr glm::vec4 kInfoBox{0.02f, 0.03f, 0.05f, 0.6f};
constexpr glm::vec4 kBarBack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kBarFill{0.98f, 0.72f, 0.15f, 1.0f};
/// the left column that holds the name, the card and the bars, and the right one with the status
constexpr ui::Place kInfoPlace{ui::kLeft, {175, 10}, {320, 290}};
constexpr ui::Place kStatusPlace{ui::kRight, {-170, 60}, {300, 90}};

/// The four measured bars under CARD, a caption and a filled bar each.
void BuildBars(engine::Engine& engine, GameObject& card, const StatBars& bars) {
  const struct {
    const char* name;
    const char* caption;
    float share;
  } rows[] = {{"TopSpeed", "TOP SPEED", bars.topSpeed},
              {"Acceleration", "ACCELERATION", bars.acceleration},
              {"Grip", "GRIP", bars.grip},
              {"Weight", "WEIGHT", bars.weight}};
  for (int i = 0; i < 4; ++i) {
    const float y = -55.0f - 40.0f * static_cast<float>(i);
    auto& row = ui::Panel(engine, card, rows[i].name, {ui::kCentre, {65, y}, {150, 16}}, kBarBack);
    ui::Label(engine, row, "Caption", {ui::kCentre, {-150, 0}, {150, 30}}, rows[i].caption, 18);
    auto& fill = ui::Panel(engine, row, "Fill", {ui::kCentre, {0, 0}, {150, 16}}, kBarFill);
    auto& image = *fill.GetComponent<engine::Image>();
    image.fillMethod = engine::FillMethod::Horizontal;
    image.SetFillAmount(rows[i].share);
  }
}

}  // namespace

MenuScreen& BuildGarage(engine::Engine& engine, GameObject& garage, GameObject& menu) {
  auto& garageScreen = garage.AddComponent<MenuScreen>();
  // The 3D stand shows through the panel; the texts stand on boxes of their own.
  garage.GetComponent<engine::Image>()->colour = glm::vec4(0.0f);
  ui::Panel(engine, garage, "Info", kInfoPlace, kInfoBox);
  auto& statusBox = ui::Panel(engine, garage, "StatusBox", kStatusPlace, kInfoBox);
  auto& status = garage.AddComponent<GarageStatus>();
  status.garage = &garageScreen;
  status.status = &ui::Label(engine, statusBox, "Status", {ui::kCentre, {0, 0}, {300, 60}}, "", 36);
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
  std::string error;
  const auto stats = LoadQuadStats(QuadStatsFile(), catalogue.size(), error);
  if (!stats) engine.GetLog().Error(error);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const int k = static_cast<int>(i);
    const std::string n = std::to_string(k);
    const glm::vec2 column = kInfoPlace.offset;
    ui::Label(engine, quads, "Quad" + n, {ui::kLeft, column + glm::vec2(0, 100), {300, 56}}, catalogue[i].name, 40);
    auto& card =
        ui::Label(engine, specs, "Card" + n, {ui::kLeft, column + glm::vec2(0, 58), {300, 36}}, catalogue[i].card, 24);
    if (stats) BuildBars(engine, card.Owner(), BarsOf((*stats)[i]));
    auto& thumb = ui::Button(engine, garage, "Thumb" + n, {ui::kTop, {-340.0f + 170.0f * k, -115}, {150, 60}},
                             std::to_string(k + 1), UiCall::Of(garageScreen, &MenuScreen::SetIndex, k));
    auto& mark = ui::Panel(engine, thumb.Owner(), "Selected", {ui::kBottom, {0, 4}, {150, 8}}, ui::kMarkColour);
    garageScreen.QuadsSlectedImg.push_back(&mark);
  }
  ui::Rows(engine, garage,
           {
               {"PreviousBtn",
                {ui::kCentre, {-250, 20}, {90, 120}},
                "<",
                ui::Op(garageScreen, &MenuScreen::PreviousQuad),
                56},
               {"NextBtn", {ui::kCentre, {250, 20}, {90, 120}}, ">", ui::Op(garageScreen, &MenuScreen::NextQuad), 56},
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
