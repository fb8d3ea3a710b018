// What the page tells its own script about the game, for the browser test: the scene, and an
// object's place on screen and in the world.
#pragma once

namespace engine {

class Engine;

/// Exposes Module.quadtrailProbe(PATH) to the page's script: JSON with the active scene and, for
/// an object at scene path PATH, whether it is shown, its screen rect in CSS pixels from the
/// canvas's top-left ([left, top, right, bottom]) and its world position. ENGINE outlives the page.
void InstallPageProbe(Engine& engine);

}  // namespace engine
