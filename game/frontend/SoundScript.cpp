// First-run volumes while "NewOne" is 0, then the stored ones through the sliders.
#include "game/frontend/SoundScript.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "game/profile/ProfileStore.h"

namespace game {
namespace {

// Two volumes are kept in step between the profile, the sliders and the audio: one on a single
// music source, one on the engine's whole output. SoundScript does this where the settings exist,
// while StoredVolumes and PlayAtStoredVolumes need no sliders. Both routes depend on "NewOne",
// which is read here but not written, and use these two constants while it is 0.
constexpr float kFirstRunMusic = 0.25f;
constexpr float kFirstRunSound = 0.5f;

void SetOverallVolume(engine::Engine& engine, float volume) {
  if (auto* output = engine.GetService<engine::AudioOutput>()) output->SetVolume(volume);
}

}  // namespace

Volumes StoredVolumes(ProfileStore profile) {
  if (profile.GetInt(ProfileKeys::NewOne) == 0) return {kFirstRunMusic, kFirstRunSound};
  // A stored 1.4 comes back as 1 and a stored -0.2 as 0.
  return {std::clamp(profile.GetFloat(ProfileKeys::BkMusic), 0.0f, 1.0f),
          std::clamp(profile.GetFloat(ProfileKeys::FullSound), 0.0f, 1.0f)};
}

// Changes nothing in the profile, so it also works before the settings have ever been created: the
// music then plays at 0.25 under an overall 0.5.
void PlayAtStoredVolumes(engine::Engine& engine, engine::AudioSource& music) {
  const Volumes volumes = StoredVolumes(ProfileStore(engine.GetStore()));
  music.SetVolume(volumes.music);
  SetOverallVolume(engine, volumes.sound);
}

void SoundScript::Describe(engine::TypeBuilder<SoundScript>& b) {
  b.Field("SoundSlider", &SoundScript::SoundSlider)
      .Field("MusicSlider", &SoundScript::MusicSlider)
      .Field("BkMusic", &SoundScript::BkMusic)
      .Operation("SetMusicVolume", &SoundScript::SetMusicVolume)
      .Operation("SetSoundVolume", &SoundScript::SetSoundVolume);
}

void SoundScript::OnCreated() {
  ProfileStore profile(GetStore());
  // The defaults are written before the sliders read the keys below, so a first run and a later
  // one share the same path.
  if (profile.GetInt(ProfileKeys::NewOne) == 0) {
    profile.SetFloat(ProfileKeys::BkMusic, kFirstRunMusic);
    profile.SetFloat(ProfileKeys::FullSound, kFirstRunSound);
  }
  MusicSlider->SetValue(profile.GetFloat(ProfileKeys::BkMusic));
  BkMusic->SetVolume(MusicSlider->Value());
  SoundSlider->SetValue(profile.GetFloat(ProfileKeys::FullSound));
  SetOverallVolume(GetEngine(), SoundSlider->Value());
}

void SoundScript::SetMusicVolume() {
  BkMusic->SetVolume(MusicSlider->Value());
  ProfileStore(GetStore()).SetFloat(ProfileKeys::BkMusic, MusicSlider->Value());
}

void SoundScript::SetSoundVolume() {
  // The slider is the single source for both lines, so the volume stored is the one just applied.
  SetOverallVolume(GetEngine(), SoundSlider->Value());
  ProfileStore(GetStore()).SetFloat(ProfileKeys::FullSound, SoundSlider->Value());
}

}  // namespace game
