// The registry lives among the engine's services, made by the first part that joins.
#include "engine/render/RenderRegistry.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

RenderRegistry& RenderRegistryOf(Engine& engine) {
  if (RenderRegistry* registry = engine.GetService<RenderRegistry>()) return *registry;
  return engine.AddService(std::make_unique<RenderRegistry>());
}

}  // namespace engine
