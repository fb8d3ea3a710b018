// Builds the launch scene; the bar fills at 10 units per second so that it is full at the 10 s change.
#include "game/scenes/Loading.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSlotHost.h"
#include "game/flow/LoadingBarManager.h"
#include "game/flow/LoadingScene.h"

namespace game {

void BuildLoading(engine::Engine& engine) {
  BuildAdSlotHost(engine);
  engine.CreateObject("LoadingScene").AddComponent<LoadingScene>();

  auto& screen = engine.CreateObject("LoadingScreen");
  screen.AddComponent<engine::Canvas>();
  auto& bar = screen.AddComponent<LoadingBarManager>();
  // Full at about 9.1 s, so the player sees 100% (and the log "Loading complete!") before the
  // menu replaces the screen at 10 s.
  bar.fillSpeed = 11.0f;
  auto& fill = engine.CreateObject("fillImage", &screen).AddComponent<engine::Image>();
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  bar.fillImage = &fill;
  auto& percentage = engine.CreateObject("Percentage", &screen).AddComponent<engine::Text>();
  percentage.text = "0%";
  bar.Percentage = &percentage;
}

}  // namespace game
