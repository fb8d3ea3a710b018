// Escape asks the device to quit; Page Up toggles full screen through the Screen service.
#include "game/vehicle/JSExitApplication.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace game {
namespace {

engine::Screen& ScreenOf(engine::Engine& engine) {
  auto* screen = engine.GetService<engine::Screen>();
  assert(screen && "JSExitApplication needs the Screen service: the host installs the render state");
  return *screen;
}

}  // namespace

void JSExitApplication::Describe(engine::TypeBuilder<JSExitApplication>& b) {
  b.Operation("ToggleFullscreen", &JSExitApplication::ToggleFullscreen)
      .Field("isFullscreen", &JSExitApplication::isFullscreen)
      .Field("screenWidth", &JSExitApplication::screenWidth)
      .Field("screenHeight", &JSExitApplication::screenHeight);
}

void JSExitApplication::OnFirstFrame() {
  const engine::Screen& screen = ScreenOf(GetEngine());
  screenWidth = screen.Width();
  screenHeight = screen.Height();
}

void JSExitApplication::OnFrame() {
  if (GetInput().GetKeyDown("Escape")) GetEngine().GetDevice().RequestQuit();
  if (GetInput().GetKeyDown("PageUp")) ToggleFullscreen();
}

void JSExitApplication::ToggleFullscreen() {
  engine::Screen& screen = ScreenOf(GetEngine());
  const bool wasFullscreen = isFullscreen;
  isFullscreen = !isFullscreen;
  if (wasFullscreen) {
    screen.SetResolution(screenWidth, screenHeight, false);
    return;
  }
  // The window may have been resized since the first frame: return to the size it has now.
  screenWidth = screen.Width();
  screenHeight = screen.Height();
  const engine::Resolution display = screen.CurrentResolution();
  screen.SetResolution(display.width, display.height, true);
}

}  // namespace game
