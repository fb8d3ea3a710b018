// Level set-up from the profile and the countdown that loses the level when it runs out.
#include "game/level/Game.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/Names.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/SlotCalls.h"
#include "game/content/LevelData.h"
#include "game/level/LevelOutcome.h"
#include "game/level/Pause.h"
#include "game/level/Player.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

// levelNumber - 1 indexes both kSnowLevel and level, so the stored range must end where these
// tables do.
static_assert(StoredRanges::LevelNumber.hi == kLevelCount);
constexpr float kMountainIntensity = 1.75f;
constexpr float kSnowIntensity = 1.2f;

/// Set-up of each level in mode 0, indexed by level - 1.
constexpr bool kSnowLevel[kLevelCount] = {false, true, true,  false, false, true,  false, false, true,  true,
                                          false, true, false, true,  false, false, true,  true,  false, false};

}  // namespace

void Game::Describe(engine::TypeBuilder<Game>& b) {
  b.Field("level", &Game::level)
      .Field("MountainEnv", &Game::MountainEnv)
      .Field("SnowEnv", &Game::SnowEnv)
      .Field("light1", &Game::light1)
      .Field("light2", &Game::light2)
      .Field("skyMountain", &Game::skyMountain)
      .Field("skySnow", &Game::skySnow)
      .Field("totalTime", &Game::totalTime)
      .Field("timer", &Game::timer)
      .Field("timeroff", &Game::timeroff)
      .Field("LosePanel", &Game::LosePanel)
      .Field("Ads", &Game::Ads)
      .Field("loadingPanel", &Game::loadingPanel)
      .Field("levelNumb", &Game::levelNumb)
      .Field("InstructionPanel", &Game::InstructionPanel)
      .Field("SnowParticle", &Game::SnowParticle)
      .Field("remaining_", &Game::remaining_)
      .Operation("Lose", &Game::Lose)
      .Operation("NextLoadScene", &Game::NextLoadScene);
}

void Game::OnCreated() {
  const int levelNumber = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  const int modes = ProfileStore(GetStore()).GetInt(ProfileKeys::Modes);
  assert(level.size() == kLevelCount && "Game: level must hold the 20 level objects");

  InstructionPanel->SetActive(true);
  if (levelNumber != 0) {
    levelNumb->text = "LEVEL " + std::to_string(levelNumber);
    level[static_cast<std::size_t>(levelNumber - 1)]->SetActive(true);
  } else {
    levelNumb->text = "Open World";
    // One of levels 3..6, one of 8..12, one of 14..18: disjoint ranges, so three distinct levels.
    for (auto [lo, hi] : {std::pair{2, 5}, std::pair{7, 11}, std::pair{13, 17}})
      level[static_cast<std::size_t>(GetRandom().Range(lo, hi + 1))]->SetActive(true);
    if (modes == 2)
      ApplySnow();
    else
      ApplyMountain();
  }
  if (modes == 0 && levelNumber != 0) {
    if (kSnowLevel[levelNumber - 1])
      ApplySnow();
    else
      ApplyMountain();
  }
  timeroff = levelNumber == 0;
}

void Game::ApplyMountain() {
  // Both environments are set explicitly, so the outcome does not depend on which one the scene
  // left switched on.
  MountainEnv->SetActive(true);
  SnowEnv->SetActive(false);
  SnowParticle->SetActive(false);
  light1->intensity = kMountainIntensity;
  light2->intensity = kMountainIntensity;
  if (auto* settings = GetEngine().GetService<engine::RenderSettings>()) settings->skyboxMaterial = skyMountain;
}

void Game::ApplySnow() {
  MountainEnv->SetActive(false);
  SnowEnv->SetActive(true);
  SnowParticle->SetActive(true);
  light1->intensity = kSnowIntensity;
  light2->intensity = kSnowIntensity;
  if (auto* settings = GetEngine().GetService<engine::RenderSettings>()) settings->skyboxMaterial = skySnow;
}

void Game::OnFrame() {
  // Returning here leaves remaining_ and totalTime untouched, so a level without a countdown
  // cannot time out.
  if (timeroff) {
    timer->text = "00:00";
    return;
  }
  // totalTime was last written as this same cast, so the two differ only if something else has
  // changed totalTime since. Comparing as floats keeps the extra digits: 299.99998333 in
  // remaining_ still matches its rounded copy and is not overwritten by it. On the first frame
  // this also takes over a start value set by the scene.
  if (static_cast<float>(remaining_) != totalTime) remaining_ = totalTime;
  remaining_ -= GetTime().DeltaTime();
  totalTime = static_cast<float>(remaining_);
  UpdateLevelTimer(totalTime);
}

void Game::UpdateLevelTimer(float totalSeconds) {
  int minutes = static_cast<int>(std::floor(totalSeconds / 60.0f));
  // fmod keeps the dividend's sign; nearbyint rounds half to even in the default rounding mode.
  int seconds = static_cast<int>(std::nearbyint(std::fmod(totalSeconds, 60.0f)));
  if (seconds == 60) {
    minutes += 1;
    seconds = 0;
  }
  if (totalTime < 0.0f) {
    // A level that has its outcome already (a finish at the buzzer) ends as it took it: a freeze
    // now would hold its scene change, timed in scaled time, for ever.
    if (!Ads && !LevelHasOutcome(GetEngine())) {
      Ads = true;
      GetTime().SetTimeScale(0.0);
      LosePanel->SetActive(true);
      Invoke(&Game::Lose, 3.0);
      // Frozen, the level waits for the player: the pause menu, open at once, is the way on.
      if (auto* pause = GetEngine().FindFirstObjectOfType<Pause>()) pause->OpenOverTimeOut();
    }
    timer->text = "00:00";
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  timer->text = text;
}

void Game::Lose() {
  // A static member, so the result outlives this scene's objects; 0 is a loss, and Player::Win
  // writes 1.
  Player::winlose = 0;
  Invoke(&Game::NextLoadScene, 0.2);
  loadingPanel->SetEnabled(true);
  ShowAdIfLive<InterstitialAdController>();
}

void Game::NextLoadScene() {
  GetScenes().Load(kEndingScene);
  HideAdIfLive<BannerViewController>();
}

}  // namespace game
