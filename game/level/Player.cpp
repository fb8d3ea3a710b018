// Checkpoint counting and the win and lose triggers of a level.
#include "game/level/Player.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/Names.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/ads/SlotCalls.h"
#include "game/content/LevelData.h"
#include "game/level/LevelOutcome.h"
#include "game/level/RunRecord.h"
#include "game/profile/BestTimes.h"
#include "game/profile/ProfileStore.h"
#include "game/profile/StoredRange.h"

namespace game {
namespace {

constexpr double kEndDelay = 3.0;    // seconds of scaled time from the trigger to Win or Lose
constexpr double kSceneDelay = 0.2;  // seconds of scaled time from Win or Lose to "Ending"
constexpr int kWinCoins = 1500;
constexpr int kLastPaidLevel = kLevelCount - 1;

}  // namespace

void Player::Describe(engine::TypeBuilder<Player>& b) {
  b.Field("JSPlayer", &Player::JSPlayer)
      .Field("Ads", &Player::Ads)
      .StaticField("winlose", &Player::winlose, 0)
      .Field("RemainCk", &Player::RemainCk)
      .Field("TotalCk", &Player::TotalCk)
      .Field("WinPanel", &Player::WinPanel)
      .Field("LosePanel", &Player::LosePanel)
      .Field("totalcubes", &Player::totalcubes)
      .Field("i", &Player::i)
      .Field("CubeAud", &Player::CubeAud)
      .Field("loadingPanel", &Player::loadingPanel)
      .Field("paidOut_", &Player::paidOut_)
      .Operation("Win", &Player::Win)
      .Operation("Lose", &Player::Lose)
      .Operation("NextLoadScene", &Player::NextLoadScene);
}

void Player::OnFirstFrame() {
  // Static, so it would otherwise still hold the previous attempt's result.
  winlose = 0;
  // Game switches the level objects on in its creation step, so by the first frame the checkpoints
  // of the chosen levels are active and found.
  totalcubes = static_cast<int>(GetEngine().FindObjectsWithTag(kCheckpointTag).size());
  TotalCk->text = std::to_string(totalcubes);
}

void Player::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.Owner();
  const std::string& tag = object.Tag();
  // Not only this quad's own end: a time-out or a fallen cargo has ended the level as well.
  const bool open = !LevelHasOutcome(GetEngine());
  if (tag == kFinishTag && open) {
    Ads = true;
    JSPlayer->SetEnabled(false);
    WinPanel->SetActive(true);
    Invoke(&Player::Win, kEndDelay);
  } else if (tag == kBoundsTag && open) {
    Ads = true;
    JSPlayer->SetEnabled(false);
    Invoke(&Player::Lose, kEndDelay);
    LosePanel->SetActive(true);
  }
  if (tag == kCheckpointTag) {
    object.SetActive(false);
    CubeAud->Play();
    ++i;
    RemainCk->text = std::to_string(i);
    if (i == totalcubes && open) {
      Ads = true;
      WinPanel->SetActive(true);
      Invoke(&Player::Win, kEndDelay);
    }
  }
}

void Player::Win() {
  // Another call before "Ending" loads would pay and advance the level once more.
  if (paidOut_) return;
  paidOut_ = true;
  winlose = 1;
  ProfileStore profile(GetStore());
  const int levelNumber = ReadInRange(GetEngine(), StoredRanges::LevelNumber);
  RunRecord& run = LastRun(GetEngine());
  const engine::StoreBatch win = profile.Batch();
  if (levelNumber >= 1 && levelNumber <= kLastPaidLevel) {
    AddCoins(profile, kWinCoins);
    profile.SetInt(ProfileKeys::LevelNumber, levelNumber + 1);
    run.coinsWon = kWinCoins;
  }
  // The time of a run the recorder saw reach the finish; a win called from outside has none.
  if (run.end == RunEnd::Finish) {
    run.previousBest = BestTime(profile, levelNumber);
    run.newBest = RecordWinTime(profile, levelNumber, static_cast<float>(run.seconds));
  }
  Invoke(&Player::NextLoadScene, kSceneDelay);
  loadingPanel->SetEnabled(true);
  ShowAdIfLive<InterstitialAdController>();
}

void Player::Lose() {
  // Written again here so that Lose gives the right result even when it is called directly as an
  // operation.
  winlose = 0;
  Invoke(&Player::NextLoadScene, kSceneDelay);
  loadingPanel->SetEnabled(true);
  ShowAdIfLive<InterstitialAdController>();
}

void Player::NextLoadScene() {
  GetScenes().Load(kEndingScene);
  HideAdIfLive<BannerViewController>();
}

}  // namespace game
