// Checkpoints, finish and play-area bounds met by a quad body driven (teleported) through real trigger volumes.
#include "game/level/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerViewController.h"
#include "game/vehicle/JSFollowCamera.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// Shared by checkpoints, finish and bounds: as triggers they report the quad's entry without
// blocking it.
constexpr engine::ColliderSettings kTrigger{.isTrigger = true};

/// A floor, a quad whose chassis "Body" carries Player, checkpoints in a level object along z,
/// the finish far ahead and the bounds to the side. Everything is off the quad's path until it
/// is moved there.
struct Track {
  // Must be set before Build runs, since both the checkpoints and the total that the player shows
  // come from it.
  int cubeCount = 6;
  engine::GameObject* quad = nullptr;
  game::Player* player = nullptr;
  game::JSFollowCamera* camera = nullptr;
  std::vector<engine::GameObject*> cubes;

  void Build(engine::Engine& e) {
    // The builder can run once per scene load, and pointers from an earlier build would refer to
    // objects of a scene that is gone.
    cubes.clear();
    auto& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::Collider>(engine::BoxShape{{400.0f, 1.0f, 400.0f}});

    quad = &e.CreateObject("Quad");
    quad->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    quad->AddComponent<engine::Rigidbody>(engine::RigidbodySettings{.mass = 200.0f, .neverSleep = true});
    // The collider and Player sit on the child while the Rigidbody sits on the root, so Player has
    // to receive trigger entries from a body that belongs to its parent.
    auto& body = e.CreateObject("Body", quad);
    body.AddComponent<engine::Collider>(engine::BoxShape{{1.2f, 0.8f, 2.0f}});
    player = &body.AddComponent<game::Player>();

    auto& cam = e.CreateObject("Camera");
    camera = &cam.AddComponent<game::JSFollowCamera>();
    camera->Truck.push_back(quad);
    player->JSPlayer = camera;

    auto& level = e.CreateObject("Level5");
    for (int i = 0; i < cubeCount; ++i) {
      auto& cube = e.CreateObject("Cube" + std::to_string(i), &level);
      cube.SetTag("cube");
      // Checkpoint i stands at z = 20 * (i + 1), so the six run from 20 to 120. The quad starts at
      // 0, clear of the first, and the gaps let one teleport meet only one checkpoint.
      cube.GetTransform().SetPosition({0.0f, 1.0f, 20.0f * static_cast<float>(i + 1)});
      cube.AddComponent<engine::Collider>(engine::BoxShape{{3.0f, 3.0f, 3.0f}}, kTrigger);
      cubes.push_back(&cube);
    }
    Volume(e, "Finish", "win", {0.0f, 1.0f, 300.0f});
    Volume(e, "Bounds", "WorldBounds", {100.0f, 1.0f, 0.0f});

    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    player->RemainCk = &e.CreateObject("RemainCk", &canvas).AddComponent<engine::Text>();
    player->TotalCk = &e.CreateObject("TotalCk", &canvas).AddComponent<engine::Text>();
    // Both panels start inactive, so finding one shown proves that the run's outcome switched it
    // on.
    player->WinPanel = &Off(e, "WinPanel", canvas);
    player->LosePanel = &Off(e, "LosePanel", canvas);
    auto& sound = e.CreateObject("CubeAud").AddComponent<engine::AudioSource>();
    // With automatic play off, a playing source can only mean that a checkpoint was collected.
    sound.playOnAwake = false;
    auto* clips = e.GetService<engine::AudioClips>();
    // Clips are registered by name with the engine's service, so a second build in the same engine
    // loads the one already declared.
    sound.clip = clips->Has("Checkpoint") ? clips->Load("Checkpoint") : clips->Declare("Checkpoint", 1.0);
    player->CubeAud = &sound;
    auto& loading = e.CreateObject("loadingPanel");
    player->loadingPanel = &loading.AddComponent<engine::Canvas>();
    player->loadingPanel->SetEnabled(false);
  }
  static void Volume(engine::Engine& e, const char* name, const char* tag, glm::vec3 at) {
    auto& v = e.CreateObject(name);
    v.SetTag(tag);
    v.GetTransform().SetPosition(at);
    v.AddComponent<engine::Collider>(engine::BoxShape{{10.0f, 4.0f, 4.0f}}, kTrigger);
  }
  static engine::GameObject& Off(engine::Engine& e, const char* name, engine::GameObject& parent) {
    auto& o = e.CreateObject(name, &parent);
    o.SetActive(false);
    return o;
  }
};

class TrackRun : public level_test::Harness {
 public:
  // The profile values and the checkpoint count go in before Start, because starting the scene
  // runs the builder and Player's own start. The two frames let that start finish before a test
  // moves the quad.
  explicit TrackRun(int levelNumber = 5, int coins = 100, int cubes = 6) {
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::coins, coins);
    track.cubeCount = cubes;
    AddDemo([this](engine::Engine& e) { track.Build(e); });
    Start("demo");
    Frames(2);
  }
  /// Puts the quad at Z on the track (X to the side) and lets the physics see it.
  void DriveTo(float x, float z) {
    // A teleport meets nothing on the way: going from the start straight to the finish at 300
    // leaves all the checkpoints uncollected.
    Between([&] { track.quad->GetTransform().SetPosition({x, 0.5f, z}); });
    Frames(3);
  }
  // Repeats the spacing used in Track::Build; change both together, or the quad will land beside
  // the checkpoint.
  void CollectCube(int i) { DriveTo(0.0f, 20.0f * static_cast<float>(i + 1)); }
  void ReachFinish() { DriveTo(0.0f, 300.0f); }
  void LeavePlayArea() { DriveTo(100.0f, 0.0f); }
  // Looks at the whole parent chain, so a panel that is on under a switched-off canvas counts as
  // not shown. PATH must name an object in the loaded scene.
  bool Shown(const char* path) { return engine.FindByPath(path)->ActiveInHierarchy(); }

  Track track;
};

class PlayerTest : public ::testing::Test, public TrackRun {};

TEST_F(PlayerTest, CollectingEveryCheckpointWinsPaysAndEndsInTheEndScreensWinPanel) {
  EXPECT_EQ(track.player->TotalCk->text, "6");
  for (int i = 0; i < 6; ++i) {
    CollectCube(i);
    EXPECT_FALSE(track.cubes[static_cast<std::size_t>(i)]->ActiveSelf()) << i;
    EXPECT_EQ(track.player->RemainCk->text, std::to_string(i + 1));
  }
  EXPECT_TRUE(track.player->CubeAud->IsPlaying());
  EXPECT_TRUE(Shown("Canvas/WinPanel"));
  EXPECT_TRUE(track.camera->Enabled());  // the camera keeps following on this path
  // The reward comes 3 s after the win: at 2.9 s the balance is still 100, and just past 3 s it is
  // 100 + 1500 = 1600.
  Seconds(2.9);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 100);
  Seconds(0.15);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 1600);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 6);
  EXPECT_EQ(game::Player::winlose, 1);
  EXPECT_TRUE(track.player->loadingPanel->Enabled());
  EXPECT_EQ(Scene(), "demo");
  // "Ending" loads 0.2 s after the payment, so this wait takes the run just past the change.
  Seconds(0.25);
  EXPECT_EQ(Scene(), "Ending");
  // The end screen holds its result panel back for about five seconds, and picks it from the
  // outcome the level left behind.
  Seconds(5.1);
  EXPECT_TRUE(Shown("endScreen/Canvas/winpanel"));
  EXPECT_FALSE(Shown("endScreen/Canvas/losepanel"));
}

TEST_F(PlayerTest, TheFinishWinsWithoutTheCheckpointsAndStopsTheCamera) {
  // Two of six checkpoints are collected, so the win that follows can only come from the finish.
  CollectCube(0);
  CollectCube(1);
  ReachFinish();
  EXPECT_TRUE(Shown("Canvas/WinPanel"));
  EXPECT_FALSE(track.camera->Enabled());
  EXPECT_GT(ScaledSecondsUntilScene("Ending", 4.0), 0.0);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 1600);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 6);
}

TEST_F(PlayerTest, TheLastCheckpointDuringTheWaitCountsButDoesNotWinTwice) {
  for (int i = 0; i < 5; ++i) CollectCube(i);
  ReachFinish();
  Seconds(1.0);
  // The sixth checkpoint completes the set while the finish's win is still waiting. A second win
  // would show as level 7 and 3100 coins.
  CollectCube(5);
  EXPECT_EQ(track.player->RemainCk->text, "6");
  EXPECT_GT(ScaledSecondsUntilScene("Ending", 4.0), 0.0);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 6);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 1600);
  EXPECT_EQ(engine.GetLog().Count("Interstitial ad is not ready yet."), 1u);
}

TEST_F(PlayerTest, LeavingThePlayAreaLosesAndTheFinishAfterItDoesNothing) {
  LeavePlayArea();
  EXPECT_TRUE(Shown("Canvas/LosePanel"));
  EXPECT_FALSE(track.camera->Enabled());
  ReachFinish();
  EXPECT_FALSE(Shown("Canvas/WinPanel"));
  const double elapsed = ScaledSecondsUntilScene("Ending", 4.0);
  // The loss takes 3 s plus the 0.2 s before the change, 3.2 s in all. Six frames are already
  // gone, three in each of the two drives, and two frames of tolerance absorb rounding.
  EXPECT_NEAR(elapsed, 3.2 - 6 * level_test::kFrame, 2 * level_test::kFrame);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 100);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 5);
  EXPECT_EQ(game::Player::winlose, 0);
  Seconds(5.1);
  EXPECT_TRUE(Shown("endScreen/Canvas/losepanel"));
}

// Level 19 is the last that pays, moving the profile on to 20, while 20 itself and everything
// outside 1..19 leave both values alone. In the last case 2147483000 + 1500 would pass the largest
// int, so the balance stops at 2147483647.
TEST(PlayerWin, PaysOnLevelsOneToNineteenOnly) {
  const struct {
    int levelNumber, coins, coinsAfter, levelAfter;
  } cases[] = {{5, 100, 1600, 6},
               {1, 0, 1500, 2},
               {19, 0, 1500, 20},
               {20, 0, 0, 20},
               {0, 0, 0, 0},
               {25, 0, 0, 25},
               {-3, 0, 0, -3},                   // stored outside 0..20: played as 20 or a free mode
               {5, 2147483000, 2147483647, 6}};  // a balance near the top stops there
  for (const auto& c : cases) {
    TrackRun t(c.levelNumber, c.coins);
    t.ReachFinish();
    EXPECT_GT(t.ScaledSecondsUntilScene("Ending", 4.0), 0.0);
    EXPECT_EQ(t.Profile().GetInt(ProfileKeys::coins), c.coinsAfter) << c.levelNumber;
    EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), c.levelAfter) << c.levelNumber;
    // The outcome is recorded as a win even on levels that pay nothing, so the end screen does not
    // depend on the reward.
    EXPECT_EQ(game::Player::winlose, 1) << c.levelNumber;
  }
}

TEST_F(PlayerTest, ASecondWinBeforeTheEndScreenPaysNothingMore) {
  ReachFinish();
  // Lands between the payment at 3 s and the scene change at 3.2 s, the only stretch where a
  // repeated win could pay again.
  Seconds(3.05);
  ASSERT_EQ(Profile().GetInt(ProfileKeys::coins), 1600);
  Between([&] { track.player->Win(); });  // a script's call within the 0.2 s before "Ending"
  EXPECT_GT(ScaledSecondsUntilScene("Ending", 1.0), 0.0);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 1600);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 6);
  EXPECT_EQ(engine.GetLog().Count("Interstitial ad is not ready yet."), 1u);
}

TEST(PlayerWin, ALevelWithoutCheckpointsIsWonOnlyAtTheFinish) {
  // The outcome is static and survives from one level to the next, so the start of a level has to
  // clear it.
  game::Player::winlose = 1;  // the level before was won
  TrackRun t(3, 0, 0);
  EXPECT_EQ(game::Player::winlose, 0);
  EXPECT_EQ(t.track.player->TotalCk->text, "0");
  // Zero collected already equals zero in total, so simply comparing the two counts would win here
  // without any driving.
  t.Seconds(1.0);
  EXPECT_FALSE(t.Shown("Canvas/WinPanel"));
  t.ReachFinish();
  EXPECT_TRUE(t.Shown("Canvas/WinPanel"));
}

TEST_F(PlayerTest, TheEndOffersAnInterstitialAndHidesTheBannerAtTheChange) {
  Seconds(7.0);  // the interstitial tiers have loaded
  Between([] { game::BannerViewController::instance->LoadAd(0); });
  Seconds(2.0);
  ReachFinish();
  // Counted after the finish is reached, so the one extra show and hide must fall in the wait or
  // at the change, not at the moment of touching the finish.
  const int shows = InterstitialShows();
  const int hides = CallsOf(engine::ads::AdCallKind::Hide, game::kBannerAdUnitId);
  EXPECT_GT(ScaledSecondsUntilScene("Ending", 4.0), 0.0);
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_EQ(CallsOf(engine::ads::AdCallKind::Hide, game::kBannerAdUnitId), hides + 1);
}

}  // namespace
