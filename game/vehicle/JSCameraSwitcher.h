// Cycles the input controller's cameras: one renders and one audio listener hears at a time.
#pragma once

#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "game/vehicle/JSInputController.h"

namespace game {

/// Every camera in the list must carry an audio listener on its object and the list must hold
/// at least one camera: the scene guarantees both, so the switcher has no fallback.
class JSCameraSwitcher : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "JSCameraSwitcher";
  static void Describe(engine::TypeBuilder<JSCameraSwitcher>& b);

  /// scene: owner of the camera list `cameras`, read afresh at every switch
  engine::Ref<JSInputController> inputController;

  /// Turns the current camera and its listener off and the next one in the list on, wrapping
  /// to the first; bound to an on-screen control by the scene.
  void SwitchCamera();

 protected:
  void OnFirstFrame() override;

 private:
  engine::Ref<engine::Camera> currentCamera;
  engine::Ref<engine::AudioListener> currentAudioListener;
  int currentIndex = 0;
};

}  // namespace game
