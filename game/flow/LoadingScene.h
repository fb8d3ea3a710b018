// The launch scene's controller: holds it for 10 s and gives an app-open ad two chances to show.
#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class LoadingScene : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "LoadingScene";
  static void Describe(engine::TypeBuilder<LoadingScene>& b);

  /// seconds of scaled time between two attempts to show the app-open ad
  float repeatInterval = 4.5f;
  /// the loading theme, at the stored music volume (the first run's before the menu stores one);
  /// the overall volume is set from the profile too, as the menu will
  engine::Ref<engine::AudioSource> BkMusic;

  /// One attempt: shows the app-open ad if one is ready and none has been shown this run.
  void YourDesiredFunction();
  /// Loads "MainMenu"; 10 s after the first frame.
  void LoadScene();

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine Repeat();
};

}  // namespace game
