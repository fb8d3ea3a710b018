// A sound emitter: plays one clip at a time, plus fire-and-forget one-shots over it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// A one-shot still sounding; the window host starts a voice for each new one (the last
/// OneShotCount() minus the count it saw before) and lets it run out.
struct OneShotVoice {
  AudioClipHandle clip;
  /// 0..1, on top of the source's volume
  float volumeScale = 1.0f;
  /// seconds into the clip
  double position = 0.0;
};

/// Time: playback follows the game's scaled time, so a paused game (time scale 0) freezes its
/// sounds and slow motion slows them; a source with `ignoreTimeScale` runs in unscaled time
/// (menu music under a pause). Either way nothing advances while a full-screen ad holds the
/// game's steps. Positions advance in the source's per-frame step (step 4 of the frame) by the
/// frame time times the pitch; a clip that reaches its end wraps when looping and stops
/// otherwise, and a one-shot that reaches its end is dropped.
///
/// A source plays only while it is enabled and active in the hierarchy: Play and PlayOneShot
/// on a switched-off source do nothing, and switching it off stops it. With `playOnAwake` it
/// plays its clip each time it becomes enabled and active (after the scene build, for scene
/// objects; inside AddComponent during play, before a clip set afterwards is there).
///
/// While enabled and active it is registered with the engine's AudioBackend, and Play, Stop,
/// Pause, UnPause and PlayOneShot reach it as commands as they happen (a call that changes
/// nothing here sends nothing).
class AudioSource : public Behaviour {
 public:
  /// what Play plays; null plays nothing
  AudioClipHandle clip;
  /// true: the clip wraps at its end instead of stopping
  bool loop = false;
  /// true: plays `clip` whenever the source becomes enabled and active
  bool playOnAwake = true;
  /// true: advances in unscaled time, ignoring the time scale
  bool ignoreTimeScale = false;

  /// 0..1
  float Volume() const { return volume_; }
  /// Clamps to 0..1.
  void SetVolume(float volume);
  /// playback speed and tone, 0..3; 1 is the clip as recorded, 0 holds it still
  float Pitch() const { return pitch_; }
  /// Clamps to 0..3 (reverse playback is not supported).
  void SetPitch(float pitch);

  /// Plays `clip` from its start, also when it was playing or paused.
  void Play();
  /// Stops the clip and every one-shot; the position goes back to 0.
  void Stop();
  /// Holds the clip and the one-shots where they are (one-shots started meanwhile wait too);
  /// nothing when nothing sounds.
  void Pause();
  /// Resumes what Pause held; nothing when not paused.
  void UnPause();
  /// The clip is playing and not paused (one-shots do not count).
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  /// seconds into `clip`, 0..its length
  double PlaybackPosition() const { return position_; }

  /// Plays CLIP once over whatever plays, at VOLUMESCALE (clamped to 0..1) of the source's volume.
  /// A null clip, or a source switched off, plays nothing and is not counted.
  void PlayOneShot(AudioClipHandle clip, float volumeScale = 1.0f);
  /// one-shots started since the source was made
  int OneShotCount() const { return oneShotCount_; }
  /// the one-shots still sounding, oldest first
  const std::vector<OneShotVoice>& OneShots() const { return oneShots_; }
  /// commands sent to the backend so far; the last one's generation
  std::uint64_t Generation() const { return generation_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Send(AudioCommand::Kind kind, AudioClipHandle shot = nullptr, float volumeScale = 1.0f);

  /// set while registered, from OnEnabled to OnDisabled
  AudioBackend* backend_ = nullptr;
  std::uint64_t generation_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0.0;
  int oneShotCount_ = 0;
  std::vector<OneShotVoice> oneShots_;
};

}  // namespace engine
