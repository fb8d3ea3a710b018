// Builds the end screen; the panels start hidden and endScreen decides which one shows.
#include "game/scenes/Ending.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneWiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/level/endScreen.h"

namespace game {
namespace {

constexpr const char* kMusicClip = "EndingMusic";
constexpr double kMusicLength = 60.0;  // seconds; the track loops

engine::GameObject& Panel(engine::Engine& engine, const char* name, engine::GameObject& canvas) {
  auto& panel = engine.CreateObject(name, &canvas);
  panel.SetActive(false);
  return panel;
}

template <class T>
void AddButton(engine::Engine& engine, engine::GameObject& panel, const char* name, T& target, void (T::*op)()) {
  engine.CreateObject(name, &panel).AddComponent<engine::Button>().Bind(target, op);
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
  auto& canvas = engine.CreateObject("Canvas", &root);
  canvas.AddComponent<engine::Canvas>();

  engine.CreateObject("Loading", &canvas);
  auto& win = Panel(engine, "winpanel", canvas);
  auto& lose = Panel(engine, "losepanel", canvas);
  auto& quit = Panel(engine, "QuitSetting", canvas);
  AddButton(engine, win, "NextLevelBtn", screen, &endScreen::NextLevelBtn);
  AddButton(engine, win, "MenuBtn", screen, &endScreen::MenuBtn);
  AddButton(engine, lose, "RestartBtn", screen, &endScreen::RestartBtn);
  AddButton(engine, lose, "MenuBtn", screen, &endScreen::MenuBtn);
  auto& confirmation = quit.AddComponent<QuitConfirmation>();
  confirmation.panel = &quit;
  AddButton(engine, quit, "YesBtn", confirmation, &QuitConfirmation::YesBtn);
  AddButton(engine, quit, "NoBtn", confirmation, &QuitConfirmation::NoBtn);

  auto& music = engine.CreateObject("BkMusic", &root).AddComponent<engine::AudioSource>();
  music.loop = true;
  if (auto* clips = engine.GetService<engine::AudioClips>())
    music.clip = clips->Has(kMusicClip) ? clips->Load(kMusicClip) : clips->Declare(kMusicClip, kMusicLength);
  engine::WireByName(screen, root);
}

}  // namespace game
