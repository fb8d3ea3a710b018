// Builds the end screen; the panels start hidden and endScreen decides which one shows.
#include "game/scenes/Ending.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/SceneWiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/ads/MeterScript.h"
#include "game/ads/SkipLevelAd.h"
#include "game/content/Sounds.h"
#include "game/level/endScreen.h"
#include "game/scenes/ButtonIcons.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/MeterDial.h"
#include "game/scenes/RunResult.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

/// The result panels' three columns, in reference pixels from the panel's centre: the buttons
/// on the left, above the medium rectangle in the screen's bottom-left corner; the run's account
/// in the middle; the meter (or the skip's notice) on the right.
constexpr glm::vec2 kPanelSize{1240, 620};
constexpr glm::vec2 kButton{320, 80};
constexpr float kButtonColumn = -430.0f;
constexpr float kAccountColumn = -60.0f;

/// seconds: one pass of the tune at its pace, which the source loops
constexpr double kMusicLength = 20.0;

/// A result panel in the middle of the screen with its title at the top, built hidden.
engine::GameObject& ResultPanel(engine::Engine& engine, engine::GameObject& canvas, const char* name, const char* title,
                                glm::vec2 size) {
  auto& panel = ui::Panel(engine, canvas, name, {ui::kCentre, {0, 0}, size});
  ui::Rows(engine, panel, {{"Title", {ui::kTop, {0, -60}, {size.x - 80, 90}}, title, std::nullopt, 56}});
  panel.SetActive(false);
  return panel;
}

/// The reward meter in the win panel's right column: dial, swinging needle, coins label, notice,
/// reward and decline buttons. Declining puts the meter away.
void BuildMeter(engine::Engine& engine, engine::GameObject& winpanel) {
  auto& meter = engine.CreateObject("Meter", &winpanel);
  meter.AddComponent<engine::UiRect>(ui::kCentre, glm::vec2{380, -40}, glm::vec2{480, 460});
  auto& script = meter.AddComponent<MeterScript>();
  auto& close = meter.AddComponent<ClosePanel>();
  BuildMeterDial(engine, meter);
  ui::Rows(
      engine, meter,
      {
          {"NointernetAccess", {ui::kCentre, {0, 212}, {480, 36}}, "", std::nullopt, 28},
          {"CoinMultiply", {ui::kCentre, {0, -50}, {440, 60}}, "4500 COINS", std::nullopt, 40},
          {"RewardBtn", {ui::kCentre, {-110, -150}, {200, 80}}, "CLAIM", ui::Op(script, &MeterScript::CoinsRewarded)},
          {"NoThanksBtn", {ui::kCentre, {110, -150}, {200, 80}}, "NO THANKS", ui::Op(close, &ClosePanel::Close)},
      });
  ui::AddAdMark(engine, *meter.FindChild("RewardBtn")->GetComponent<engine::Button>());
  engine::WireByName(script, meter);
}

/// The run's account over whichever result panel shows, built hidden: how it ended, its figures
/// and the route map.
void BuildRunResult(engine::Engine& engine, engine::GameObject& canvas) {
  auto& block = engine.CreateObject("RunResult", &canvas);
  block.AddComponent<engine::UiRect>(ui::kCentre, glm::vec2(kAccountColumn, 0.0f), glm::vec2(380, 620));
  auto& result = block.AddComponent<RunResult>();
  auto& map = ui::Panel(engine, block, "RouteMap", {ui::kCentre, {0, 75}, {380, 250}}, {0.1f, 0.1f, 0.12f, 1.0f});
  map.GetComponent<engine::Image>()->raycastTarget = false;
  ui::Rows(engine, block,
           {
               {"Ended", {ui::kCentre, {0, -80}, {380, 40}}, "", std::nullopt, 30},
               {"Level", {ui::kCentre, {0, -120}, {380, 34}}, "", std::nullopt, 24},
               {"Time", {ui::kCentre, {0, -154}, {380, 34}}, "", std::nullopt, 24},
               {"Checkpoints", {ui::kCentre, {0, -188}, {380, 34}}, "", std::nullopt, 24},
               {"Coins", {ui::kCentre, {0, -222}, {380, 34}}, "", std::nullopt, 24},
               {"Best", {ui::kCentre, {0, -256}, {380, 34}}, "", std::nullopt, 24},
               {"NewBest", {ui::kCentre, {0, -290}, {380, 30}}, "NEW BEST", std::nullopt, 26},
           });
  ui::LabelAt(block, "NewBest").colour = {1.0f, 0.82f, 0.15f, 1.0f};
  engine::WireByName(result, block);
  block.SetActive(false);
}

/// The skip offer above the lose panel's buttons, its notice in the right column.
void BuildSkipOffer(engine::Engine& engine, engine::GameObject& losepanel, endScreen& screen) {
  auto& skip = losepanel.AddComponent<SkipLevelAd>();
  skip.SkipBtn = &screen;
  ui::Rows(engine, losepanel,
           {
               {"skipAd",
                {ui::kCentre, {-430, 160}, kButton},
                "SKIP LEVEL (AD)",
                ui::Op(skip, &SkipLevelAd::SkipAdRewarded)},
               {"NointernetAccess", {ui::kCentre, {380, 0}, {460, 50}}, "", std::nullopt, 30},
           });
  ui::AddAdMark(engine, *losepanel.FindChild("skipAd")->GetComponent<engine::Button>());
  engine::WireByName(skip, losepanel);
}

}  // namespace

void QuitConfirmation::Describe(engine::TypeBuilder<QuitConfirmation>& b) {
  b.Field("panel", &QuitConfirmation::panel)
      .Operation("YesBtn", &QuitConfirmation::YesBtn)
      .Operation("NoBtn", &QuitConfirmation::NoBtn);
}

void QuitConfirmation::YesBtn() { GetEngine().GetDevice().RequestQuit(); }

void QuitConfirmation::NoBtn() { panel->SetActive(false); }

void BuildEnding(engine::Engine& engine) {
  auto& root = engine.CreateObject("endScreen");
  auto& screen = root.AddComponent<endScreen>();
  auto& canvas = ui::Canvas(engine, "Canvas", true, 0, &root);

  auto& winpanel = ResultPanel(engine, canvas, "winpanel", "LEVEL COMPLETE", kPanelSize);
  BuildMeter(engine, winpanel);
  ui::Rows(engine, winpanel,
           {
               {"NextLevelBtn",
                {ui::kCentre, {kButtonColumn, 160}, kButton},
                "NEXT LEVEL",
                ui::Op(screen, &endScreen::NextLevelBtn)},
               {"MenuBtn", {ui::kCentre, {kButtonColumn, 70}, kButton}, "MENU", ui::Op(screen, &endScreen::MenuBtn)},
           });
  auto& losepanel = ResultPanel(engine, canvas, "losepanel", "LEVEL FAILED", kPanelSize);
  ui::Rows(engine, losepanel,
           {
               {"RestartBtn",
                {ui::kCentre, {kButtonColumn, 70}, kButton},
                "RESTART",
                ui::Op(screen, &endScreen::RestartBtn)},
               {"MenuBtn", {ui::kCentre, {kButtonColumn, -20}, kButton}, "MENU", ui::Op(screen, &endScreen::MenuBtn)},
           });
  BuildSkipOffer(engine, losepanel, screen);
  BuildRunResult(engine, canvas);
  // Over the result panels, for when a button leaves the scene.
  auto& loading = ui::Cover(engine, canvas, "Loading", {0.05f, 0.05f, 0.08f, 1.0f});
  ui::Rows(engine, loading, {{"Text", {ui::kCentre, {0, 0}, {600, 100}}, "LOADING...", std::nullopt, 56}});

  // Last and dimming the whole screen: the quit question waits for its answer over everything.
  auto& quit = ui::Cover(engine, canvas, "QuitSetting");
  auto& confirmation = quit.AddComponent<QuitConfirmation>();
  confirmation.panel = &quit;
  ui::Panel(engine, quit, "Box", {ui::kCentre, {0, 0}, {560, 300}});
  constexpr glm::vec2 kNarrow{200, 80};
  ui::Rows(engine, quit,
           {
               {"Title", {ui::kCentre, {0, 60}, {500, 80}}, "QUIT THE GAME?", std::nullopt, 44},
               {"YesBtn", {ui::kCentre, {-120, -60}, kNarrow}, "YES", ui::Op(confirmation, &QuitConfirmation::YesBtn)},
               {"NoBtn", {ui::kCentre, {120, -60}, kNarrow}, "NO", ui::Op(confirmation, &QuitConfirmation::NoBtn)},
           });
  quit.SetActive(false);

  auto& music = engine.CreateObject("BkMusic", &root).AddComponent<engine::AudioSource>();
  music.loop = true;
  music.clip = engine::ClipNamed(engine, kEndingMusicClip, kMusicLength);
  engine.CreateObject("Listener", &root).AddComponent<engine::AudioListener>();
  engine::WireByName(screen, root);
}

}  // namespace game
