// A particle effect (dust, splashes, confetti) that plays or stops.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

/// Emits while playing; the window host simulates and draws the particles. Headless runs keep
/// the playing state and the fields only: no particle lives, and an effect plays until stopped.
///
/// An effect plays only while it is enabled and active in the hierarchy: Play on a switched-off
/// effect does nothing and switching it off stops it. With `playOnAwake` it plays each time it
/// becomes enabled and active (after the scene build, for scene objects).
class ParticleSystem : public Behaviour {
 public:
  /// particles per second, >= 0
  float emissionRate = 10.0f;
  /// RGBA, each 0..1: the colour particles start with
  glm::vec4 colour{1.0f};
  /// true: plays whenever the effect becomes enabled and active
  bool playOnAwake = true;

  /// Starts emitting; an effect already playing keeps playing, undisturbed.
  void Play();
  /// Stops emitting; the window host lets the particles already out finish their lives.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

 protected:
  /// Also joins and leaves the engine's RenderRegistry.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool playing_ = false;
};

}  // namespace engine
