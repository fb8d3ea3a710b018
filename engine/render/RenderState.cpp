// Installing the render services.
#include "engine/render/RenderState.h"

#include <cassert>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

// Puts the scene look, quality level and screen among the engine's services, along with a backend
// that draws nothing, and hands the first three back to the caller for setup.
RenderState InstallRenderState(Engine& engine) {
  assert(!engine.GetService<RenderSettings>() && "an engine has one set of render services: install them once");
  RenderSettings& settings = engine.AddService(std::make_unique<RenderSettings>());
  QualitySettings& quality = engine.AddService(std::make_unique<QualitySettings>());
  Screen& screen = engine.AddService(std::make_unique<Screen>());
  // Called only for its side effect: the registry is created here unless a part that was enabled
  // earlier already made it, in which case that one stays with its members.
  RenderRegistryOf(engine);
  // Headless until a window host swaps in its own backend.
  engine.AddService<RenderBackend>(std::make_unique<NullRenderBackend>());
  InstallPointerDispatcher(engine);
  return {settings, quality, screen};
}

}  // namespace engine
