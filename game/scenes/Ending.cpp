// Builds the end screen; the panels start hidden and endScreen decides which one shows.
#include "game/scenes/Ending.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/SceneWiring.h"
#include "engine/ui/UiRect.h"
#include "game/ads/MeterScript.h"
#include "game/ads/SkipLevelAd.h"
#include "game/content/Sounds.h"
#include "game/level/endScreen.h"
#include "game/scenes/ClosePanel.h"
#include "game/scenes/NeedleSwing.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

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

/// The reward meter on the right of the win panel, clear of the medium rectangle in the screen's
/// bottom-left corner: dial, swinging needle, coins label, notice, reward and decline buttons.
/// Declining puts the meter away.
void BuildMeter(engine::Engine& engine, engine::GameObject& winpanel) {
  auto& meter = engine.CreateObject("Meter", &winpanel);
  meter.AddComponent<engine::UiRect>(ui::kCentre, glm::vec2{210, -40}, glm::vec2{520, 460});
  auto& script = meter.AddComponent<MeterScript>();
  auto& close = meter.AddComponent<ClosePanel>();
  ui::Panel(engine, meter, "Dial", {ui::kCentre, {0, 80}, {440, 200}}, {0.15f, 0.15f, 0.2f, 1.0f});
  // Positive turns about z swing the needle to the left: 2X and 3X there, 4X and 5X on the right.
  ui::Rows(engine, meter,
           {
               {"NointernetAccess", {ui::kCentre, {0, 205}, {480, 40}}, "", std::nullopt, 28},
               {"Zone2X", {ui::kCentre, {-165, 140}, {90, 50}}, "2X"},
               {"Zone3X", {ui::kCentre, {-60, 140}, {90, 50}}, "3X"},
               {"Zone4X", {ui::kCentre, {60, 140}, {90, 50}}, "4X"},
               {"Zone5X", {ui::kCentre, {165, 140}, {90, 50}}, "5X"},
           });
  ui::Panel(engine, meter, "needle", {ui::kCentre, {0, 60}, {10, 150}}, {0.9f, 0.1f, 0.1f, 1.0f})
      .AddComponent<NeedleSwing>();
  ui::Rows(
      engine, meter,
      {
          {"CoinMultiply", {ui::kCentre, {0, -50}, {440, 60}}, "4500 COINS", std::nullopt, 40},
          {"RewardBtn", {ui::kCentre, {-110, -150}, {200, 80}}, "CLAIM", ui::Op(script, &MeterScript::CoinsRewarded)},
          {"NoThanksBtn", {ui::kCentre, {110, -150}, {200, 80}}, "NO THANKS", ui::Op(close, &ClosePanel::Close)},
      });
  engine::WireByName(script, meter);
}

/// The skip offer over the lose panel's buttons and its notice below them.
void BuildSkipOffer(engine::Engine& engine, engine::GameObject& losepanel, endScreen& screen) {
  auto& skip = losepanel.AddComponent<SkipLevelAd>();
  skip.SkipBtn = &screen;
  ui::Rows(
      engine, losepanel,
      {
          {"skipAd", {ui::kCentre, {0, 100}, {360, 80}}, "SKIP LEVEL (AD)", ui::Op(skip, &SkipLevelAd::SkipAdRewarded)},
          {"NointernetAccess", {ui::kCentre, {0, -200}, {560, 50}}, "", std::nullopt, 30},
      });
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

  constexpr glm::vec2 kWide{360, 80};
  auto& winpanel = ResultPanel(engine, canvas, "winpanel", "LEVEL COMPLETE", {1000, 620});
  BuildMeter(engine, winpanel);
  ui::Rows(
      engine, winpanel,
      {
          {"NextLevelBtn", {ui::kCentre, {-280, 110}, kWide}, "NEXT LEVEL", ui::Op(screen, &endScreen::NextLevelBtn)},
          {"MenuBtn", {ui::kCentre, {-280, 10}, kWide}, "MENU", ui::Op(screen, &endScreen::MenuBtn)},
      });
  auto& losepanel = ResultPanel(engine, canvas, "losepanel", "LEVEL FAILED", {640, 560});
  ui::Rows(engine, losepanel,
           {
               {"RestartBtn", {ui::kCentre, {0, 0}, kWide}, "RESTART", ui::Op(screen, &endScreen::RestartBtn)},
               {"MenuBtn", {ui::kCentre, {0, -100}, kWide}, "MENU", ui::Op(screen, &endScreen::MenuBtn)},
           });
  BuildSkipOffer(engine, losepanel, screen);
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
  engine::WireByName(screen, root);
}

}  // namespace game
