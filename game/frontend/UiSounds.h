// The front end's sound: a click for every button, coins when the balance rises, the result's fanfare or sting.
#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

/// Lives on an object that survives scene loads, so every scene's listener hears it. Its
/// source runs in unscaled time: a paused level's buttons click too. The volume is the source's
/// (1) under the overall volume that the settings set.
class UiSounds : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "UiSounds";
  static void Describe(engine::TypeBuilder<UiSounds>& b);

  /// the live one, set in its creation step
  static inline engine::Ref<UiSounds> instance;

  /// what plays the sounds
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipHandle click;
  engine::AudioClipHandle coins;
  engine::AudioClipHandle fanfare;
  engine::AudioClipHandle loss;

  /// One-shots over whatever plays.
  void Click();
  void Coins();
  void Fanfare();
  void Loss();

 protected:
  /// Listens for button clicks (a click that ran an operation clicks) and reads the balance.
  void OnCreated() override;
  /// Per-frame step: a coin sound when the stored balance rose since the last frame.
  void OnFrame() override;

 private:
  /// the stored balance seen at the last frame
  int balance_ = 0;
};

/// Builds "UiSounds", kept across scene loads, with its source and clips; once per run, before
/// the first scene.
void BuildUiSounds(engine::Engine& engine);

}  // namespace game
