// Source playback state and how it moves with the frame.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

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
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (IsPlaying() || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipHandle shot, float volumeScale) {
  if (!shot || !IsActiveAndEnabled()) return;
  assert(!std::isnan(volumeScale) && "one-shot volume set to NaN: the caller divided by zero");
  ++oneShotCount_;
  oneShots_.push_back({std::move(shot), std::clamp(volumeScale, 0.0f, 1.0f), 0.0});
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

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
      position_ = std::fmod(position_, clip->length);
    }
  }
  for (OneShotVoice& voice : oneShots_) voice.position += advance;
  std::erase_if(oneShots_, [](const OneShotVoice& v) { return v.position >= v.clip->length; });
}

}  // namespace engine
