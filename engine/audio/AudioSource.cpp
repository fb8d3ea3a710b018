// Source playback state and how it moves with the frame.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

// Keeps each source's playback state on its own clock, so it is the same with or without a
// sounding backend. Play, Stop, Pause, UnPause and PlayOneShot change that state first and then
// report it through Send, while OnFrame moves the positions and ends what ran out without sending
// anything. Enabling registers before it plays, because Send drops commands while no backend is
// set.
void AudioSource::SetVolume(float volume) {
  assert(!std::isnan(volume) && "source volume set to NaN: the caller divided by zero");
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  assert(!std::isnan(pitch) && "source pitch set to NaN: the caller divided by zero");
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  position_ = 0.0;
  Send(AudioCommand::Kind::Play, clip);
}

void AudioSource::Stop() {
  // Read before the state is cleared; afterwards there would be no telling whether a Stop command
  // is due.
  const bool sounding = playing_ || !oneShots_.empty();
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
  oneShots_.clear();
  if (sounding) Send(AudioCommand::Kind::Stop);
}

void AudioSource::Pause() {
  if (paused_ || (!IsPlaying() && oneShots_.empty())) return;
  paused_ = true;
  Send(AudioCommand::Kind::Pause);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Send(AudioCommand::Kind::UnPause);
}

void AudioSource::Send(AudioCommand::Kind kind, AudioClipHandle shot, float volumeScale) {
  if (!backend_) return;
  // The number rises just for commands that reach a backend, starting at 1.
  backend_->Send(*this, {kind, ++generation_, std::move(shot), volumeScale});
}

void AudioSource::PlayOneShot(AudioClipHandle shot, float volumeScale) {
  if (!shot || !IsActiveAndEnabled()) return;
  assert(!std::isnan(volumeScale) && "one-shot volume set to NaN: the caller divided by zero");
  ++oneShotCount_;
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  oneShots_.push_back({shot, scale, 0.0});
  Send(AudioCommand::Kind::OneShot, std::move(shot), scale);
}

void AudioSource::OnEnabled() {
  backend_ = GetEngine().GetService<AudioBackend>();
  if (backend_) backend_->AddSource(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  // Stop comes first, while the backend is still set and the source still registered.
  Stop();
  if (backend_) backend_->RemoveSource(*this);
  backend_ = nullptr;
}

void AudioSource::OnFrame() {
  if (paused_) return;
  const Time& time = GetTime();
  const double advance = (ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime()) * pitch_;
  if (playing_) {
    position_ += advance;
    // A clip taken away while playing ends the playback, as a clip that ran out does.
    if (!clip || (!loop && position_ >= clip->length)) {
      playing_ = false;
      position_ = 0.0;
    } else if (position_ >= clip->length) {
      // The remainder survives even a frame longer than the clip: 5.3 s into a 2 s loop becomes
      // 1.3 s.
      position_ = std::fmod(position_, clip->length);
    }
  }
  for (OneShotVoice& voice : oneShots_) voice.position += advance;
  std::erase_if(oneShots_, [](const OneShotVoice& v) { return v.position >= v.clip->length; });
}

}  // namespace engine
