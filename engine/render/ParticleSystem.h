// A particle effect (dust, splashes, falling snow) that plays or stops, and its pool of particles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Engine;
class WheelCollider;

/// One live particle of an effect's pool.
struct Particle {
  glm::vec3 position{0.0f};  ///< metres, world
  float size = 0.0f;         ///< metres across at birth
  glm::vec3 velocity{0.0f};  ///< m/s, world
  float age = 0.0f;          ///< seconds of scaled time since birth
  float lifetime = 1.0f;     ///< seconds of scaled time, > 0; a follow-volume particle never ages out
  glm::vec4 colour{1.0f};    ///< RGBA, each 0..1, at birth
};

/// Colour of a wheel's dust over ground whose collider carries the surface number `surface`
/// (ColliderSettings::surface).
struct GroundColour {
  int surface = 0;
  glm::vec4 colour{1.0f};  ///< RGBA, each 0..1
};

/// How an effect's particles look and move, and how many there are: one value a game sets at once.
struct ParticleSettings {
  /// particles per second, >= 0, at full budget; a wheel's dust scales it by its activity
  float emissionRate = 10.0f;
  /// RGBA, each 0..1: the colour particles start with
  glm::vec4 colour{1.0f};
  /// particles the pool holds at full budget (the High preset); >= 0
  int maxParticles = 64;
  /// seconds of scaled time a particle lives, > 0
  float lifetime = 1.5f;
  /// seconds: each particle's lifetime varies by up to this either way
  float lifetimeJitter = 0.3f;
  /// metres across at birth and at the end of life; the size grows or shrinks linearly between
  float startSize = 0.3f;
  float endSize = 0.3f;
  /// m/s, world, at birth (before a wheel's own push), with up to `velocityJitter` m/s of random on each axis
  glm::vec3 startVelocity{0.0f};
  float velocityJitter = 0.2f;
  /// m/s, world: the air's speed; `drag` pulls every particle's velocity towards it
  glm::vec3 wind{0.0f};
  /// 1/s, >= 0: how fast a particle's velocity settles to the wind's
  float drag = 0.0f;
  /// m/s², world: gravity or lift, added on top of the drag
  glm::vec3 acceleration{0.0f};
  /// 0 hard-edged disc .. 1 soft puff: the drawn edge
  float softness = 1.0f;
  /// metres, >= 0: particles nearer the camera than this are not drawn, and fade in over as
  /// many metres again; a flake beside the lens would fill the screen (and the fill budget)
  float nearFade = 0.0f;

  /// first match wins; ground that matches none takes `colour`
  std::vector<GroundColour> groundColours;
  /// metres, half extents of the box around the camera; zero: not a follow volume
  glm::vec3 followVolume{0.0f};
};

/// Emits while playing. The game only plays and stops it: the particles live only when a
/// render backend that draws steps them (Simulate), so headless runs keep the playing state and
/// the fields alone, no particle lives, and an effect plays until stopped.
///
/// An effect plays only while it is enabled and active in the hierarchy: Play on a switched-off
/// effect does nothing and switching it off stops it and clears its particles. With
/// `playOnAwake` it plays each time it becomes enabled and active (after the scene build, for
/// scene objects).
///
/// Three ways to emit, by the fields set:
/// - `groundWheel` set: at that wheel's ground contact, only while it is grounded and the wheel
///   moves or spins, the rate rising with its slip and its speed; coloured by `groundColours`.
/// - `followVolume` non-zero: the pool is kept full in a box around the camera; particles that
///   leave it come back on the far side, so the box never runs out (falling snow).
/// - neither: at the object's position, `emissionRate` per second.
class ParticleSystem : public Behaviour, public ParticleSettings {
 public:
  /// true: plays whenever the effect becomes enabled and active
  bool playOnAwake = true;
  /// The wheel whose ground contact emits (see above); empty: not a wheel's effect.
  Ref<WheelCollider> groundWheel;

  /// Every field of ParticleSettings at once; the pool is resized at the next Simulate if
  /// `maxParticles` changed.
  void SetSettings(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }

  /// Starts emitting; an effect already playing keeps playing, undisturbed.
  void Play();
  /// Stops emitting; the particles already out finish their lives (follow-volume particles
  /// fall out of their box).
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

  /// Step 7 (render), called by a render backend that draws, once per frame: advances the
  /// pool by DT seconds of scaled time (0 or less changes nothing, so a paused game's particles
  /// hold still), with CAMERA (metres, world) the point a follow volume surrounds and
  /// BUDGETSCALE (0..1, QualitySettings::ParticleBudgetScale) the share of `maxParticles`
  /// that may live. The pool is sized when first stepped and when `maxParticles` changes; no
  /// other step allocates.
  void Simulate(float dt, const glm::vec3& camera, float budgetScale);
  /// The particles alive after the last Simulate.
  std::span<const Particle> Particles() const { return {pool_.data(), live_}; }
  /// Particles `maxParticles` × BUDGETSCALE allows: at least one for a non-empty pool.
  std::size_t Cap(float budgetScale) const;
  /// Metres across and RGBA of P as drawn now: grown along its life, faded in and out.
  float DrawnSize(const Particle& p) const;
  glm::vec4 DrawnColour(const Particle& p) const;

 protected:
  /// Also joins and leaves the engine's RenderRegistry.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void EmitFromWheel(float dt, std::size_t cap, float budgetScale);
  void EmitAt(const glm::vec3& position, const glm::vec3& push, const glm::vec4& tint);
  void FillVolume(const glm::vec3& camera, std::size_t cap);
  /// -1..1, uniform: the effect's own stream, so drawing never shifts the game's random draws
  float Spread();
  const glm::vec4& GroundTint(const Collider* ground);

  bool playing_ = false;
  std::vector<Particle> pool_;
  std::size_t live_ = 0;
  /// particles owed by the fractional part of the last steps' emission
  float emitCarry_ = 0.0f;
  std::uint32_t randomState_ = 0x9E3779B9u;
  /// the ground the last tint was looked up for, and the tint
  const Collider* tintGround_ = nullptr;
  glm::vec4 tint_{1.0f};
};

/// Steps every effect an engine's RenderRegistry holds, once per engine frame, by the scaled
/// time since its last step: a pause, a time scale of 0 or a full-screen ad holds them still.
/// A render backend that draws owns one; headless runs have none, so no particle ever lives.
class ParticleClock {
 public:
  /// Step 7 (render), before the particles are drawn; a second call in the same frame (a
  /// second camera) does nothing. CAMERA (metres, world) is the point follow volumes surround;
  /// the budget comes from the engine's QualitySettings (full without them).
  void Step(Engine& engine, const glm::vec3& camera);

 private:
  /// scaled seconds one step may cover: after a hitch the effects skip ahead, not leap
  static constexpr double kLongestStep = 0.1;
  std::uint64_t steppedFrame_ = ~std::uint64_t{0};
  /// seconds of scaled time at the last step; negative before the first
  double steppedAt_ = -1.0;
};

}  // namespace engine
