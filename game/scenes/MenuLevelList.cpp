// The level list: one button per level in a scrolled grid, each with its lock and its markers.
#include "game/scenes/MenuLevelList.h"

#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiRect.h"
#include "game/content/LevelData.h"
#include "game/frontend/LevelBestTime.h"
#include "game/frontend/NextLevelAds.h"
#include "game/scenes/ButtonIcons.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::UiCall;

/// reference pixels: the level list's viewport, one level's cell in the grid, a level button
constexpr glm::vec2 kLevelView{1120, 400}, kLevelPitch{220, 200}, kLevelButton{200, 180};
/// levels a row of the list, and its rows
constexpr int kLevelsPerRow = 5;
constexpr int kLevelRows = (kLevelCount + kLevelsPerRow - 1) / kLevelsPerRow;

/// Level N's button in the grid: locked as built, with its lock, its play-next marker, its best
/// time, its unlock-by-ad marker and its highlight mark, the markers listed in PlayScreen's arrays.
void BuildLevelButton(engine::Engine& engine, GameObject& grid, PlayScreen& screen, int k) {
  const glm::vec2 at{kLevelPitch.x * (k % kLevelsPerRow - kLevelsPerRow / 2),
                     -kLevelPitch.y * (k / kLevelsPerRow + 0.5f)};
  auto& b = ui::Button(engine, grid, "Level" + std::to_string(k + 1), {ui::kTop, at, kLevelButton},
                       std::to_string(k + 1), UiCall::Of(screen, &PlayScreen::level, k + 1), 40);
  b.interactable = false;
  GameObject& button = b.Owner();
  button.AddComponent<engine::Animator>().SetEnabled(false);
  screen.levels.push_back(&button);
  auto& lock = ui::Label(engine, button, "Lock", {ui::kTopRight, {-30, -20}, {60, 36}}, "LOCK", 20);
  screen.Lock.push_back(&lock.Owner());
  auto& letsPlay = ui::Label(engine, button, "LetsPlay", {ui::kTop, {0, -14}, {160, 26}}, "NEXT", 20);
  letsPlay.Owner().SetActive(false);
  screen.LetsPlay.push_back(&letsPlay.Owner());
  auto& best = button.AddComponent<LevelBestTime>();
  best.level = k + 1;
  best.Best = &ui::Label(engine, button, "Best", {ui::kCentre, {0, -45}, {190, 28}}, "", 20);
  auto& mark = ui::Panel(engine, button, "Selected", {ui::kBottom, {0, 8}, {170, 10}}, ui::kMarkColour);
  mark.SetActive(false);
  screen.Selected.push_back(&mark);
  auto& markerObject = engine.CreateObject("LockRewardAd", &button);
  markerObject.AddComponent<engine::UiRect>(ui::kBottom, glm::vec2{0, 22}, glm::vec2{190, 40});
  // Level 1 is always open and the last level never offered: their markers never show, so carry no button.
  if (k > 0 && k < kLevelCount - 1) {
    auto& unlock = markerObject.AddComponent<NextLevelAds>();
    unlock.NextLvl = &screen;
    ui::AddAdMark(engine, ui::Button(engine, markerObject, "UnlockBtn", {ui::kCentre, {0, 0}, {190, 40}},
                                     "UNLOCK BY AD", UiCall::Of(unlock, &NextLevelAds::NextLevelRewarded), 20));
  }
  markerObject.SetActive(false);
  screen.LockRewardAd.push_back(&markerObject);
}

}  // namespace

void BuildLevelList(engine::Engine& engine, GameObject& panel, GameObject& menu, PlayScreen& screen) {
  auto& slider =
      ui::Panel(engine, panel, "LevelSlider", {ui::kTopRight, {-40, -100 - kLevelView.y / 2}, {24, kLevelView.y}},
                {0.4f, 0.4f, 0.4f, 1.0f});
  auto& levelBar = slider.AddComponent<engine::Scrollbar>();
  levelBar.SetSize(kLevelView.y / (kLevelPitch.y * kLevelRows));
  auto& grid = ui::Panel(engine, panel, "levels", {ui::kTop, {0, -100 - kLevelView.y / 2}, kLevelView},
                         {0.0f, 0.0f, 0.0f, 0.15f});
  auto& view = grid.AddComponent<engine::ScrollView>();
  view.scrollbar = &levelBar;
  view.contentHeight = kLevelPitch.y * kLevelRows;
  for (int k = 0; k < kLevelCount; ++k) BuildLevelButton(engine, grid, screen, k);
  ui::Rows(
      engine, panel,
      {{"PlayBtn", {ui::kBottomRight, {-150, 60}, {240, 70}}, "PLAY", ui::Op(screen, &PlayScreen::LevelContinue)}});
  ui::BackButton(engine, panel, menu);
}

}  // namespace game
