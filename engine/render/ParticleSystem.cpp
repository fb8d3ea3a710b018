// When a particle effect may start, and how its pool emits, moves and ends its particles.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

/// m/s of ground speed, and slip, below which a wheel's contact raises nothing
constexpr float kStillSpeed = 0.1f;
constexpr float kStillSlip = 0.1f;

}  // namespace

void ParticleSystem::Play() {
  if (IsActiveAndEnabled()) playing_ = true;
}

void ParticleSystem::OnEnabled() {
  RenderRegistryOf(GetEngine()).particles.Add(this);
  tintGround_ = nullptr;
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  Stop();
  live_ = 0;
  emitCarry_ = 0.0f;
  RenderRegistryOf(GetEngine()).particles.Remove(this);
}

std::size_t ParticleSystem::Cap(float budgetScale) const {
  if (maxParticles <= 0) return 0;
  const float share = std::clamp(budgetScale, 0.0f, 1.0f);
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(static_cast<float>(maxParticles) * share)));
}

float ParticleSystem::Spread() {
  // xorshift32: a few instructions, and its own sequence per effect
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ParticleSystem::Simulate(float dt, const glm::vec3& camera, float budgetScale) {
  if (dt <= 0.0f) return;
  const std::size_t poolSize = static_cast<std::size_t>(std::max(0, maxParticles));
  if (pool_.size() != poolSize) {
    pool_.resize(poolSize);
    live_ = std::min(live_, poolSize);
  }
  const std::size_t cap = Cap(budgetScale);
  // A lower preset takes effect at once, not as the surplus dies out.
  live_ = std::min(live_, cap);

  const bool volume = followVolume != glm::vec3(0.0f);
  const glm::vec3 box = glm::max(followVolume, glm::vec3(0.01f));
  const float settle = std::min(1.0f, drag * dt);
  for (std::size_t i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.velocity += acceleration * dt;
    p.velocity += (wind - p.velocity) * settle;
    p.position += p.velocity * dt;
    p.age += dt;
    bool dead = false;
    if (volume) {
      // Back in on the far side, however far the camera jumped; a stopped snowfall lets its
      // flakes fall out through the floor of the box.
      glm::vec3 rel = p.position - camera;
      dead = !playing_ && rel.y < -box.y;
      rel -= 2.0f * box * glm::floor((rel + box) / (2.0f * box));
      p.position = camera + rel;
    } else {
      dead = p.age >= p.lifetime;
    }
    if (dead) {
      pool_[i] = pool_[--live_];
    } else {
      ++i;
    }
  }

  if (!playing_) {
    emitCarry_ = 0.0f;
    return;
  }
  if (volume) {
    FillVolume(camera, cap);
  } else if (groundWheel) {
    EmitFromWheel(dt, cap, budgetScale);
  } else {
    emitCarry_ += emissionRate * std::clamp(budgetScale, 0.0f, 1.0f) * dt;
    const glm::vec3 at = GetTransform().Position();
    for (; emitCarry_ >= 1.0f && live_ < cap; emitCarry_ -= 1.0f) EmitAt(at, glm::vec3(0.0f), colour);
  }
  // A full pool owes nothing: no burst when room comes free.
  emitCarry_ = std::min(emitCarry_, 1.0f);
}

void ParticleSystem::EmitFromWheel(float dt, std::size_t cap, float budgetScale) {
  WheelCollider* wheel = groundWheel.GetLive();
  WheelHit hit;
  if (!wheel || !wheel->GetGroundHit(hit)) {
    emitCarry_ = 0.0f;
    return;
  }
  const Rigidbody* body = wheel->AttachedRigidbody();
  const glm::vec3 groundVelocity = body ? body->PointVelocity(hit.point) : glm::vec3(0.0f);
  const float speed = glm::length(groundVelocity);
  const float spin = std::min(std::abs(hit.forwardSlip), 1.0f), slide = std::min(std::abs(hit.sidewaysSlip), 1.0f);
  if (speed <= kStillSpeed && spin <= kStillSlip) {
    emitCarry_ = 0.0f;
    return;
  }
  // A slow roll leaves a trickle; speed, a spinning tread or a sideways slide raise a cloud.
  const float activity = std::min(3.0f, 0.2f + speed / 10.0f + 2.0f * (spin + slide));
  emitCarry_ += emissionRate * std::clamp(budgetScale, 0.0f, 1.0f) * activity * dt;
  if (emitCarry_ < 1.0f) return;
  const glm::vec4& tint = GroundTint(hit.collider);
  // The dust hangs behind the moving tyre; a spinning tread throws it back, against its pull.
  const float thrown = (hit.forwardSlip >= 0.0f ? -2.5f : 2.5f) * spin;
  const glm::vec3 push = groundVelocity * 0.2f + hit.forwardDir * thrown;
  for (; emitCarry_ >= 1.0f && live_ < cap; emitCarry_ -= 1.0f) {
    const glm::vec3 at =
        hit.point + hit.normal * 0.12f + hit.sidewaysDir * (0.12f * Spread()) + hit.forwardDir * (0.15f * Spread());
    EmitAt(at, push, tint);
  }
}

void ParticleSystem::EmitAt(const glm::vec3& position, const glm::vec3& push, const glm::vec4& tint) {
  Particle& p = pool_[live_++];
  p.position = position;
  p.velocity = startVelocity + push + velocityJitter * glm::vec3(Spread(), Spread(), Spread());
  p.size = startSize * (1.0f + 0.25f * Spread());
  p.age = 0.0f;
  p.lifetime = std::max(0.05f, lifetime + lifetimeJitter * Spread());
  p.colour = glm::vec4(glm::vec3(tint) * (1.0f + 0.08f * Spread()), tint.a);
}

void ParticleSystem::FillVolume(const glm::vec3& camera, std::size_t cap) {
  while (live_ < cap) {
    EmitAt(camera + followVolume * glm::vec3(Spread(), Spread(), Spread()), glm::vec3(0.0f), colour);
  }
}

const glm::vec4& ParticleSystem::GroundTint(const Collider* ground) {
  if (ground == tintGround_ && ground) return tint_;
  tintGround_ = ground;
  tint_ = colour;
  if (!ground) return tint_;
  for (const GroundColour& g : groundColours) {
    if (ground->Settings().surface == g.surface) {
      tint_ = g.colour;
      break;
    }
  }
  return tint_;
}

float ParticleSystem::DrawnSize(const Particle& p) const {
  if (followVolume != glm::vec3(0.0f) || startSize <= 0.0f) return p.size;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + t * (endSize / startSize - 1.0f));
}

glm::vec4 ParticleSystem::DrawnColour(const Particle& p) const {
  if (followVolume != glm::vec3(0.0f)) return p.colour;
  // A puff shows at once and thins out over its life.
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const float fade = std::min(1.0f, t * 10.0f) * (1.0f - t) * (1.0f - t);
  return {glm::vec3(p.colour), p.colour.a * fade};
}

void ParticleClock::Step(Engine& engine, const glm::vec3& camera) {
  const Time& time = engine.GetTime();
  if (time.FrameCount() == steppedFrame_) return;
  steppedFrame_ = time.FrameCount();
  // Scaled time read as a clock, not the frame's delta: the delta stays at its last value
  // while an ad holds the game steps.
  const double now = time.Now();
  const float dt = steppedAt_ < 0.0 ? 0.0f : static_cast<float>(std::min(now - steppedAt_, kLongestStep));
  steppedAt_ = now;
  const auto* quality = engine.GetService<QualitySettings>();
  const float budget = quality ? quality->ParticleBudgetScale() : 1.0f;
  for (ParticleSystem* system : RenderRegistryOf(engine).particles.Items()) system->Simulate(dt, camera, budget);
}

}  // namespace engine
