// The overall volume's clamp.
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void AudioOutput::SetVolume(float volume) {
  assert(!std::isnan(volume) && "overall volume set to NaN: the caller divided by zero");
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
