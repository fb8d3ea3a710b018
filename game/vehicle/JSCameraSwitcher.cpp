// Camera cycling; only rendering and listening change, the cameras keep moving their objects.
#include "game/vehicle/JSCameraSwitcher.h"

#include "engine/core/GameObject.h"

namespace game {

void JSCameraSwitcher::Describe(engine::TypeBuilder<JSCameraSwitcher>& b) {
  b.Operation("SwitchCamera", &JSCameraSwitcher::SwitchCamera)
      .Field("inputController", &JSCameraSwitcher::inputController)
      .Field("currentCamera", &JSCameraSwitcher::currentCamera)
      .Field("currentAudioListener", &JSCameraSwitcher::currentAudioListener)
      .Field("currentIndex", &JSCameraSwitcher::currentIndex);
}

void JSCameraSwitcher::OnFirstFrame() {
  currentCamera = inputController->cameras[0];
  currentCamera->SetEnabled(true);
  // The first listener keeps the state the scene gave it.
  currentAudioListener = currentCamera->Owner().GetComponent<engine::AudioListener>();
  currentIndex = 0;
}

void JSCameraSwitcher::SwitchCamera() {
  currentCamera->SetEnabled(false);
  currentAudioListener->SetEnabled(false);
  const auto& cameras = inputController->cameras;
  currentIndex += 1;
  if (currentIndex >= static_cast<int>(cameras.size())) currentIndex = 0;
  currentCamera = cameras[static_cast<std::size_t>(currentIndex)];
  currentCamera->SetEnabled(true);
  currentAudioListener = currentCamera->Owner().GetComponent<engine::AudioListener>();
  currentAudioListener->SetEnabled(true);
}

}  // namespace game
