// Listener registration and the overall volume's clamp.
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

// Ties a listener to the backend for its enabled span and clamps the overall volume; OnEnabled
// stores the backend pointer so OnDisabled unregisters from that same backend, or does nothing
// without one.
void AudioListener::OnEnabled() {
  backend_ = GetEngine().GetService<AudioBackend>();
  if (backend_) backend_->AddListener(*this);
}

void AudioListener::OnDisabled() {
  if (backend_) backend_->RemoveListener(*this);
  backend_ = nullptr;
}

void AudioOutput::SetVolume(float volume) {
  assert(!std::isnan(volume) && "overall volume set to NaN: the caller divided by zero");
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
