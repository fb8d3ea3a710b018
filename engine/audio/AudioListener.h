// The ears of the scene, and the overall volume that the settings menu sets.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioBackend;

/// One enabled, active listener hears the scene: each registers with the engine's AudioBackend
/// while enabled and active, and the backend puts the ears at the pose of the one enabled
/// longest. With none, the backend plays nothing. Headless runs keep the flag only.
class AudioListener : public Behaviour {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  /// set while registered, from OnEnabled to OnDisabled
  AudioBackend* backend_ = nullptr;
};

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
