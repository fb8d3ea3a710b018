// Builds the end screen; the panels start hidden and endScreen decides which one shows.
#include "game/scenes/Ending.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneWiring.h"
#include "game/level/endScreen.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

constexpr const char* kMusicClip = "EndingMusic";
constexpr double kMusicLength = 60.0;  // seconds; the track loops

/// A result panel in the middle of the screen: its title over its two buttons, built hidden.
engine::GameObject& ResultPanel(engine::Engine& engine, engine::GameObject& canvas, const char* name,
                                const char* title, ui::Row first, ui::Row second) {
  auto& panel = ui::Panel(engine, canvas, name, {ui::kCentre, {0, 0}, {640, 420}});
  ui::Rows(engine, panel, {{"Title", {ui::kTop, {0, -70}, {560, 90}}, title, std::nullopt, 56}, first, second});
  panel.SetActive(false);
  return panel;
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
  ResultPanel(engine, canvas, "winpanel", "LEVEL COMPLETE",
              {"NextLevelBtn", {ui::kCentre, {0, -20}, kWide}, "NEXT LEVEL", ui::Op(screen, &endScreen::NextLevelBtn)},
              {"MenuBtn", {ui::kCentre, {0, -120}, kWide}, "MENU", ui::Op(screen, &endScreen::MenuBtn)});
  ResultPanel(engine, canvas, "losepanel", "LEVEL FAILED",
              {"RestartBtn", {ui::kCentre, {0, -20}, kWide}, "RESTART", ui::Op(screen, &endScreen::RestartBtn)},
              {"MenuBtn", {ui::kCentre, {0, -120}, kWide}, "MENU", ui::Op(screen, &endScreen::MenuBtn)});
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
  if (auto* clips = engine.GetService<engine::AudioClips>())
    music.clip = clips->Has(kMusicClip) ? clips->Load(kMusicClip) : clips->Declare(kMusicClip, kMusicLength);
  engine::WireByName(screen, root);
}

}  // namespace game
