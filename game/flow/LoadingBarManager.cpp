// The loading bar's fill loop and its direct setter.
#include "game/flow/LoadingBarManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void LoadingBarManager::Describe(engine::TypeBuilder<LoadingBarManager>& b) {
  b.Field("fillImage", &LoadingBarManager::fillImage)
      .Field("fillSpeed", &LoadingBarManager::fillSpeed)
      .Field("maxValue", &LoadingBarManager::maxValue)
      .Field("currentValue", &LoadingBarManager::currentValue)
      .Field("Percentage", &LoadingBarManager::Percentage);
}

void LoadingBarManager::OnEnabled() {
  currentValue = 0.0f;
  StartRoutine(AnimateLoadingBar());
}

engine::Routine LoadingBarManager::AnimateLoadingBar() {
  while (currentValue < maxValue) {
    currentValue += fillSpeed * static_cast<float>(GetTime().DeltaTime());
    fillImage->SetFillAmount(currentValue / maxValue);
    co_await engine::WaitFrame();
    Percentage->text = std::to_string(static_cast<int>(fillImage->FillAmount() * 100.0f)) + "%";
  }
  GetLog().Info("Loading complete!");
}

void LoadingBarManager::SetProgress(float progress) {
  // Low bound first, then the high one, so a maxValue at or below 0 still gives a defined value.
  progress = std::min(std::max(progress, 0.0f), maxValue);
  currentValue = progress;
  fillImage->SetFillAmount(progress / maxValue);
}

}  // namespace game
