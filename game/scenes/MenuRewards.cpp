// The bonus panel and the coin-for-ad buttons, wired by name.
#include "game/scenes/MenuRewards.h"

#include <array>
#include <string>

#include "engine/core/SceneWiring.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiRect.h"
#include "game/ads/BonusScript.h"
#include "game/ads/CoinAds.h"
#include "game/ads/CoinsReward.h"
#include "game/ads/DoubleCoins.h"
#include "game/ads/DoubleRewardAd.h"
#include "game/scenes/ButtonIcons.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

/// reference pixels between the centres of two ladder steps
constexpr float kStepPitch = 160.0f;
// Narrower than the pitch, so neighbouring steps stay 20 pixels apart.
constexpr glm::vec2 kStepSize{140, 140};
/// the steps' captions, their coins
constexpr std::array<const char*, BonusScript::kSteps> kStepCoins{"500", "700", "1000", "1500", "1800", "2000", "2500"};

/// A holder of one kind of child per ladder step, filling its parent so the children lie in the panel's frame.
engine::GameObject& StepRow(engine::Engine& engine, engine::GameObject& parent, const char* name) {
  auto& row = engine.CreateObject(name, &parent);
  row.AddComponent<engine::UiRect>();
  return row;
}

// Centres the row on the panel's middle: with seven steps, step 0 lands at (0 - 3) * 160 = -480,
// step 3 at 0 and step 6 at 480. Dividing by 2.0f keeps the half step an even count would need.
float StepX(int step) { return (step - (BonusScript::kSteps - 1) / 2.0f) * kStepPitch; }

/// The reward T on a strip NAME at the left edge of PARENT, Y points above its middle, with its
/// button BUTTON showing CAPTION; what else the strip shows sits to the button's right.
template <class T>
T& RewardStrip(engine::Engine& engine, engine::GameObject& parent, const char* name, float y, const char* button,
               const char* caption) {
  auto& strip = engine.CreateObject(name, &parent);
  strip.AddComponent<engine::UiRect>(ui::kLeft, glm::vec2{250, y}, glm::vec2{460, 70});
  auto& reward = strip.AddComponent<T>();
  ui::Rows(engine, strip, {{button, {ui::kLeft, {100, 0}, {200, 64}}, caption, ui::Op(reward, &T::CoinsRewarded), 24}});
  ui::AddAdMark(engine, *strip.FindChild(button)->GetComponent<engine::Button>());
  return reward;
}

void BuildBonusPanel(engine::Engine& engine, engine::GameObject& canvas, BonusScript& bonus) {
  auto& panel = ui::Cover(engine, canvas, "BonusPanel");
  auto& close = panel.AddComponent<ClosePanel>();
  ui::Panel(engine, panel, "Box", {ui::kCentre, {0, 0}, {1160, 520}});
  ui::Rows(engine, panel,
           {
               {"Title", {ui::kCentre, {0, 210}, {800, 80}}, "BONUS", std::nullopt, 52},
               {"CloseBtn", {ui::kCentre, {0, -190}, {240, 70}}, "CLOSE", ui::Op(close, &ClosePanel::Close)},
           });
  ui::BalanceLabel(engine, panel, "CoinsTxt", {ui::kCentre, {0, 140}, {400, 50}});
  auto& steps = StepRow(engine, panel, "Btn");
  auto& available = StepRow(engine, panel, "Available");
  auto& locks = StepRow(engine, panel, "Lock");
  for (int i = 0; i < BonusScript::kSteps; ++i) {
    const std::string n = std::to_string(i + 1);
    auto& step = ui::Button(engine, steps, "Step" + n, {ui::kCentre, {StepX(i), 0}, kStepSize}, kStepCoins[i],
                            ui::Op(bonus, &BonusScript::CoinsRewarded));
    step.Owner().AddComponent<engine::Animator>();
    ui::AddAdMark(engine, step);
    ui::Label(engine, available, "Available" + n, {ui::kCentre, {StepX(i), 90}, {140, 36}}, "COLLECT", 22);
    ui::Label(engine, locks, "Lock" + n, {ui::kCentre, {StepX(i), -95}, {140, 40}}, "LOCKED", 22);
  }
  panel.SetActive(false);
}

}  // namespace

BonusScript& BuildMenuRewards(engine::Engine& engine, engine::GameObject& menuCanvas, engine::GameObject& stripPanel,
                              engine::Text& balance) {
  // The screen shows the balance once: the thousand-coin reward refreshes the one it is given.
  RewardStrip<CoinsReward>(engine, stripPanel, "CoinsReward", 45, "CoinsRewardBtn", "+1000 COINS").CoinsTxt = &balance;
  auto& doubleReward =
      RewardStrip<DoubleRewardAd>(engine, stripPanel, "DoubleRewardAd", -45, "DoubleRewardBtn", "+3500 COINS");
  doubleReward.NointernetAccess =
      &ui::Label(engine, doubleReward.Owner(), "NointernetAccess", {ui::kLeft, {320, 0}, {200, 64}}, "", 22.0f);

  engine.CreateObject("CoinAds", &menuCanvas).AddComponent<CoinAds>();
  engine.CreateObject("DoubleCoins", &menuCanvas).AddComponent<DoubleCoins>();

  auto& bonus = engine.CreateObject("BonusScript", &menuCanvas).AddComponent<BonusScript>();
  BuildBonusPanel(engine, menuCanvas, bonus);
  engine::WireByName(bonus, *menuCanvas.FindChild("BonusPanel"));
  return bonus;
}

}  // namespace game
