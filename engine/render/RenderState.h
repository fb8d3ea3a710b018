// The render services an engine carries, installed once by the host before any scene is built.
#pragma once

namespace engine {

class Engine;
class QualitySettings;
class RenderSettings;
class Screen;

struct RenderState {
  RenderSettings& settings;
  QualitySettings& quality;
  Screen& screen;
};

/// Adds RenderSettings, QualitySettings, Screen, the RenderRegistry and a NullRenderBackend
/// (engine/render/RenderBackend.h) to ENGINE's services, where behaviours reach
/// them with GetEngine().GetService<...>(), and the pointer dispatcher that maps the screen's
/// pointers to the UI and the world (engine/ui/PointerDispatcher.h). Installing twice is a programmer error. The window
/// host draws what this state and the scene's cameras, renderers and lights say; headless runs
/// keep the state and draw nothing.
RenderState InstallRenderState(Engine& engine);

}  // namespace engine
