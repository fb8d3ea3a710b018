// Builds the launch scene: the menu's logo, a tip and the bar, which fills so that it is full before the 10 s change.
#include "game/scenes/Loading.h"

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
#include "game/scenes/Logo.h"
#include "game/scenes/UiKit.h"

namespace game {
namespace {

constexpr glm::vec4 kBackground{0.05f, 0.05f, 0.08f, 1.0f};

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
  ui::BuildLogo(engine, screen, {ui::kCentre, {0, 110}});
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
