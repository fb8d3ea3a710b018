// The ears of the scene, and the overall volume that the settings menu sets.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// One enabled, active listener hears the scene; the window host takes the first in creation
/// order (Engine::FindFirstObjectOfType) and puts the ears at its object's pose. With none, the
/// host plays nothing. Headless runs keep the flag only.
class AudioListener : public Behaviour {};

/// The volume of everything the game plays, on top of each source's own. An engine service
/// (see InstallAudioState); valid at any moment, read by the window host every frame.
class AudioOutput {
 public:
  /// 0..1
  float Volume() const { return volume_; }
  /// Clamps to 0..1, so a settings slider may pass its raw value.
  void SetVolume(float volume);

 private:
  float volume_ = 1.0f;
};

}  // namespace engine
