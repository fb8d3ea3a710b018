// When a particle effect may start.
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void ParticleSystem::Play() {
  if (IsActiveAndEnabled()) playing_ = true;
}

void ParticleSystem::OnEnabled() {
  RenderRegistryOf(GetEngine()).particles.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  Stop();
  RenderRegistryOf(GetEngine()).particles.Remove(this);
}

}  // namespace engine
