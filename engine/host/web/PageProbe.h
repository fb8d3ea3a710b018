// What the page tells its own script about the game, for the browser test: the scene, and an
// object's place on screen and in the world.
#pragma once

namespace engine {

class Engine;
class TestAdOverlay;

/// Exposes Module.quadtrailProbe(PATH) to the page's script: JSON with the active scene and the
/// engine's frame count; the
/// full-screen test ad on screen, if any (its format, seconds left and close button); for an
/// object at scene path PATH, whether it is shown, its screen rect and its world position; for
/// "profile:KEY", the profile's value of KEY. Rects are CSS pixels from the canvas's top-left,
/// [left, top, right, bottom]. ENGINE and ADS (null: none) outlive the page.
void InstallPageProbe(Engine& engine, const TestAdOverlay* ads);

}  // namespace engine
