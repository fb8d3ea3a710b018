// The host's per-frame audio call.
#include "engine/audio/AudioBackend.h"

#include "engine/core/Engine.h"

namespace engine {

void UpdateAudio(Engine& engine) {
  if (auto* backend = engine.GetService<AudioBackend>()) backend->Update();
}

}  // namespace engine
