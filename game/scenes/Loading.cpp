// Builds the launch scene: the logo, a tip and the bar, which fills so that it is full before the 10 s change.
#include "game/scenes/Loading.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdSlotHost.h"
#include "game/content/FrontSounds.h"
#include "game/flow/LoadingBarManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/LoadingTips.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

constexpr glm::vec4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

/// The game's name over two peaks and a sun, drawn from flat shapes: squares turned 45° whose
/// lower halves a band of the background hides.
void BuildLogo(engine::Engine& engine, engine::GameObject& screen) {
  auto& logo = engine.CreateObject("Logo", &screen);
  logo.AddComponent<engine::UiRect>(ui::kCentre, glm::vec2{0, 110}, glm::vec2{760, 320});
  auto& sun = *ui::Panel(engine, logo, "Sun", {ui::kCentre, {150, 95}, {90, 90}}, {1.0f, 0.78f, 0.2f, 1.0f})
                   .GetComponent<engine::Image>();
  sun.fillMethod = engine::FillMethod::Radial;
  const struct {
    const char* name;
    glm::vec2 at;
    float side;
    glm::vec4 colour;
  } peaks[] = {{"FarPeak", {90, 10}, 150, {0.2f, 0.36f, 0.3f, 1.0f}},
               {"NearPeak", {-60, 10}, 200, {0.28f, 0.5f, 0.34f, 1.0f}},
               {"Snowcap", {-60, 111}, 56, {0.95f, 0.96f, 1.0f, 1.0f}}};
  for (const auto& peak : peaks)
    ui::Panel(engine, logo, peak.name, {ui::kCentre, peak.at, glm::vec2(peak.side)}, peak.colour)
        .GetTransform()
        .SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  ui::Panel(engine, logo, "Ground", {ui::kCentre, {0, -80}, {760, 180}}, kBackground);
  ui::Panel(engine, logo, "Trail", {ui::kCentre, {0, 8}, {600, 8}}, ui::kButtonColour);
  auto& title = ui::Label(engine, logo, "Title", {ui::kCentre, {0, -50}, {760, 110}}, "QUAD TRAIL", 96);
  title.colour = ui::kButtonColour;
  title.outlineWidth = 3.0f;
  ui::Label(engine, logo, "Subtitle", {ui::kCentre, {0, -125}, {760, 40}}, "OFF-ROAD CARGO RUNS", 28);
}

}  // namespace

void BuildLoading(engine::Engine& engine) {
  BuildAdSlotHost(engine);
  auto& scene = engine.CreateObject("LoadingScene").AddComponent<LoadingScene>();
  auto& music = engine.CreateObject("BkMusic").AddComponent<engine::AudioSource>();
  music.loop = true;
  music.clip = engine::ClipNamed(engine, kLoadingMusicClip, kLoadingMusicSeconds);
  scene.BkMusic = &music;
  engine.CreateObject("Listener").AddComponent<engine::AudioListener>();

  auto& screen = ui::Canvas(engine, "LoadingScreen");
  ui::Cover(engine, screen, "Background", kBackground);
  BuildLogo(engine, screen);
  auto& tips = screen.AddComponent<LoadingTips>();
  tips.Tip = &ui::Label(engine, screen, "Tip", {ui::kBottom, {0, 215}, {1160, 70}}, "", 28);
  auto& bar = screen.AddComponent<LoadingBarManager>();
  // Full at about 9.1 s, so the player sees 100% (and the log "Loading complete!") before the
  // menu replaces the screen at 10 s.
  bar.fillSpeed = 11.0f;
  // The bar along the bottom over its track, which shows how far it has to go; its percentage
  // just above it.
  constexpr ui::Place kBar{ui::kBottom, {0, 90}, {800, 28}};
  ui::Panel(engine, screen, "Track", kBar, {0.22f, 0.22f, 0.28f, 1.0f});
  auto& fill = *ui::Panel(engine, screen, "fillImage", kBar, ui::kButtonColour).GetComponent<engine::Image>();
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  bar.fillImage = &fill;
  bar.Percentage = &ui::Label(engine, screen, "Percentage", {ui::kBottom, {0, 145}, {200, 50}}, "0%");
}

}  // namespace game
