// Mixing the rolling loops by the ground under each wheel and the quad's speed.
#include "game/vehicle/RollingSound.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/content/Surfaces.h"

namespace game {
namespace {

/// m/s below which tyres make no sound: a quad settling on its springs is not rolling
constexpr float kSilentBelow = 0.3f;

}  // namespace

void RollingSound::Describe(engine::TypeBuilder<RollingSound>& b) {
  b.Field("wheels", &RollingSound::wheels)
      .Field("sources", &RollingSound::sources)
      .Field("volume", &RollingSound::volume)
      .Field("fullSpeed", &RollingSound::fullSpeed);
}

void RollingSound::OnFrame() {
  std::vector<int> rolling(sources.size(), 0);
  float speed = 0.0f;
  for (const auto& wheel : wheels) {
    if (const engine::Rigidbody* body = wheel->AttachedRigidbody()) speed = glm::length(body->Velocity());
    engine::WheelHit hit;
    if (!wheel->GetGroundHit(hit)) continue;
    const int k = RollIndex(SurfaceOf(hit.collider));
    if (k >= 0 && k < static_cast<int>(rolling.size())) ++rolling[k];
  }
  const float pace = std::clamp((speed - kSilentBelow) / std::max(fullSpeed - kSilentBelow, 0.1f), 0.0f, 1.0f);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    engine::AudioSource& source = *sources[k];
    const float level = wheels.empty() ? 0.0f : volume * pace * static_cast<float>(rolling[k]) / wheels.size();
    if (level <= 0.0f) {
      if (source.IsPlaying()) source.Stop();
      continue;
    }
    source.SetVolume(level);
    source.SetPitch(0.8f + 0.4f * pace);
    if (!source.IsPlaying()) source.Play();
  }
}

}  // namespace game
