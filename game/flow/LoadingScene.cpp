// The launch hold: two chances for the app-open ad, then the menu at 10 s.
#include "game/flow/LoadingScene.h"

#include "engine/core/SceneManager.h"
#include "game/Names.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AppOpenAdController.h"
#include "game/frontend/SoundScript.h"

namespace game {
namespace {

constexpr double kHoldTime = 10.0;  // seconds of scaled time before the menu loads

}  // namespace

void LoadingScene::Describe(engine::TypeBuilder<LoadingScene>& b) {
  b.Field("repeatInterval", &LoadingScene::repeatInterval)
      .Field("BkMusic", &LoadingScene::BkMusic)
      .Operation("YourDesiredFunction", &LoadingScene::YourDesiredFunction)
      .Operation("LoadScene", &LoadingScene::LoadScene);
}

void LoadingScene::OnFirstFrame() {
  // The launch scene may be built bare, without its sound.
  if (BkMusic) PlayAtStoredVolumes(GetEngine(), *BkMusic);
  StartRoutine(Repeat());
  Invoke(&LoadingScene::LoadScene, kHoldTime);
}

engine::Routine LoadingScene::Repeat() {
  // Ends with the scene: the change to the menu frees this object and its routines.
  for (;;) {
    co_await engine::WaitSeconds(repeatInterval);
    YourDesiredFunction();
  }
}

void LoadingScene::YourDesiredFunction() {
  AppOpenAdController* slot = AppOpenAdController::instance.GetLive();
  if (!slot || slot->loadingbool) return;
  if (IsReady(slot->_appOpenAd)) {
    slot->ShowAd();
    slot->loadingbool = true;
  }
}

void LoadingScene::LoadScene() { GetScenes().Load(kMainMenuScene); }

}  // namespace game
