// What plays the sounds: the seam between audio sources and a sound library, with a silent form.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

/// One change of a source's playback, sent as it happens. `generation` counts the source's
/// commands (1 for its first), so a backend tells a second Play of a playing source from the
/// first and starts it over, and drops a command older than one it has applied.
struct AudioCommand {
  enum class Kind { Play, Stop, Pause, UnPause, OneShot };
  Kind kind = Kind::Play;
  std::uint64_t generation = 0;
  /// Play: the source's clip; OneShot: the shot's clip; null otherwise
  AudioClipHandle clip;
  /// OneShot only: 0..1 of the source's volume
  float volumeScale = 1.0f;
};

/// Sources and listeners register while they are enabled and active in the hierarchy (their
/// OnEnabled to their OnDisabled), so a backend touches only those, never the scene tree. A
/// registered source's volume, pitch, loop flag and pose are read by the backend in Update;
/// what changes playback comes as commands. An engine service (see InstallAudioState).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void AddSource(AudioSource& source) = 0;
  /// After this the backend holds nothing of SOURCE: its voices stop.
  virtual void RemoveSource(AudioSource& source) = 0;
  /// SOURCE is registered. Sent from the frame step that calls Play, Stop ... (any of 1 to 6).
  virtual void Send(AudioSource& source, const AudioCommand& command) = 0;
  /// Listeners in the order they were enabled; the oldest one hears the scene.
  virtual void AddListener(AudioListener& listener) = 0;
  virtual void RemoveListener(AudioListener& listener) = 0;

  /// Once per frame, in the engine's post-frame step (InstallServices hooks it): applies the commands
  /// sent since the last call, then the sources' volumes, pitches and poses, the listener's
  /// pose and the overall volume (AudioOutput).
  virtual void Update() = 0;

  /// Frames per second the clips' sounds are made at; 0 for a backend that makes none.
  virtual int SampleRate() const { return 0; }
};

/// Headless runs: hears nothing, keeps nothing, costs a call.
class NullAudioBackend final : public AudioBackend {
 public:
  void AddSource(AudioSource&) override {}
  void RemoveSource(AudioSource&) override {}
  void Send(AudioSource&, const AudioCommand&) override {}
  void AddListener(AudioListener&) override {}
  void RemoveListener(AudioListener&) override {}
  void Update() override {}
};

/// The post-frame step's audio call: ENGINE's backend's Update, nothing when it has none.
void UpdateAudio(Engine& engine);

}  // namespace engine
