// When a particle effect may start.
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSystem::Play() {
  if (IsActiveAndEnabled()) playing_ = true;
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake) Play();
}

}  // namespace engine
