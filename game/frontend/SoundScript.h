// The settings' two volumes: the menu music and everything the game plays, kept in the profile.
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "game/profile/ProfileStore.h"

namespace game {

/// The two volumes, each 0..1.
struct Volumes {
  float music = 0.0f;
  float sound = 0.0f;
};
/// The stored volumes, clamped as the sliders clamp them; the first run's while "NewOne" is 0,
/// before the settings have stored any.
Volumes StoredVolumes(ProfileStore profile);
/// For scenes without the settings: MUSIC at the stored music volume, everything the game plays
/// at the stored overall volume.
void PlayAtStoredVolumes(engine::Engine& engine, engine::AudioSource& music);

/// Created before QualityScript (see there). The volumes are taken from the sliders once set,
/// so a stored value outside 0..1 plays as the slider clamps it.
class SoundScript : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "SoundScript";
  static void Describe(engine::TypeBuilder<SoundScript>& b);

  /// overall volume 0..1
  engine::Ref<engine::Slider> SoundSlider;
  /// music volume 0..1
  engine::Ref<engine::Slider> MusicSlider;
  /// the menu's background music
  engine::Ref<engine::AudioSource> BkMusic;

  /// Bound to MusicSlider's value changes.
  void SetMusicVolume();
  /// Bound to SoundSlider's value changes.
  void SetSoundVolume();

 protected:
  void OnCreated() override;
};

}  // namespace game
