// The level scene's set-up per mode and level, the countdown display and the loss at time-out.
#include "game/level/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneWiring.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/level/Pause.h"
#include "tests/game/level/LevelFixture.h"

namespace {

/// The parts of a level scene that Game and Pause touch, as the scene builds them: every level,
/// both environments and the snow off, lights at 1, no sky.
struct LevelScene {
  game::Game* game = nullptr;
  game::Pause* pause = nullptr;
  std::vector<engine::GameObject*> levels;
  engine::GameObject* mountain = nullptr;
  engine::GameObject* snow = nullptr;
  engine::GameObject* snowParticle = nullptr;
  engine::Light* light1 = nullptr;
  engine::Light* light2 = nullptr;
  int builds = 0;

  // Runs as the builder of "demo", so each load of that scene repeats it. The single pointers are
  // overwritten, but levels has to be cleared, or a second load would append 20 more entries
  // behind pointers from the load before.
  void Build(engine::Engine& e) {
    ++builds;
    levels.clear();
    // Objects made here start inactive, so a test that later finds one active knows the level's
    // set-up or the loss switched it on.
    auto off = [&](const char* name) {
      auto& o = e.CreateObject(name);
      o.SetActive(false);
      return &o;
    };
    game = &e.CreateObject("Game").AddComponent<game::Game>();
    // Game.level takes the children of "level", in order.
    auto& list = e.CreateObject("level");
    // Names count from 1 and indices from 0: levels[8] is "Level9". LevelsOn adds the 1 back.
    for (int i = 1; i <= 20; ++i) {
      auto& level = e.CreateObject("Level" + std::to_string(i), &list);
      level.SetActive(false);
      levels.push_back(&level);
    }
    mountain = off("MountainEnv");
    snow = off("SnowEnv");
    snowParticle = off("SnowParticle");
    light1 = &e.CreateObject("light1").AddComponent<engine::Light>();
    light2 = &e.CreateObject("light2").AddComponent<engine::Light>();
    // Two different names, so that Sky() tells which environment was chosen.
    game->skyMountain = "SkyMountain";
    game->skySnow = "SkySnow";
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    e.CreateObject("timer", &canvas).AddComponent<engine::Text>();
    e.CreateObject("levelNumb", &canvas).AddComponent<engine::Text>();
    off("LosePanel");
    off("InstructionPanel");
    e.CreateObject("loadingPanel").AddComponent<engine::Canvas>().SetEnabled(false);
    pause = &e.CreateObject("Pause").AddComponent<game::Pause>();
    auto& menu = e.CreateObject("PauseMenu");
    menu.AddComponent<engine::Canvas>().SetEnabled(false);
    e.CreateObject("skipButton", &menu);
    // Taken only after every object exists, since the wiring looks among these roots. The tests
    // read fields such as timer, levelNumb and loadingPanel that nothing here assigns by hand.
    const std::vector<engine::GameObject*> roots = e.RootObjects();
    EXPECT_TRUE(engine::WireByName(*game, roots));
    EXPECT_TRUE(engine::WireByName(*pause, roots));
  }
  // Numbers from 1 of the levels whose own active flag is set, in ascending order; the range
  // checks on the random levels rely on that order.
  std::vector<int> LevelsOn() const {
    std::vector<int> on;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i]->ActiveSelf()) on.push_back(static_cast<int>(i) + 1);
    return on;
  }
};

class LevelRun : public level_test::Harness {
 public:
  // The profile is written and the builder registered before Start, because the scene is built and
  // set up inside it; a value stored afterwards would come too late for the caption, the levels
  // and the look.
  void StartLevel(int modes, int levelNumber) {
    Profile().SetInt(ProfileKeys::Modes, modes);
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    AddDemo([this](engine::Engine& e) { scene.Build(e); });
    Start("demo");
  }
  std::string Sky() { return engine.GetService<engine::RenderSettings>()->skyboxMaterial; }

  LevelScene scene;
};

// Each TEST_F gets its own engine and profile from here. The two tests that loop over levels leave
// this one unstarted and make a LevelRun per case.
class GameSetUp : public ::testing::Test, public LevelRun {};

// AsBuilt means that set-up touched neither environment: both stay off and the lights keep their
// intensity of 1.
enum class Look { Mountain, Snow, AsBuilt };

TEST_F(GameSetUp, EachModeAndLevelGetsItsCaptionLevelsLookAndCountdown) {
  // LevelNumber 0 gives the free mode whatever Modes says, and Modes then only picks the look: 2
  // is snow, 0 and 1 are mountain. With Modes 1 and level 4 the caption and countdown are those of
  // a level, but no environment is applied.
  const struct {
    int modes, levelNumber;
    const char* caption;
    int levelOn;  // 0: the three random levels of a free mode
    Look look;
    const char* firstDisplay;
  } cases[] = {
      {0, 9, "LEVEL 9", 9, Look::Snow, "05:00"},        {0, 20, "LEVEL 20", 20, Look::Mountain, "05:00"},
      {0, 1, "LEVEL 1", 1, Look::Mountain, "05:00"},    {0, 2, "LEVEL 2", 2, Look::Snow, "05:00"},
      {2, 0, "Open World", 0, Look::Snow, "00:00"},     {1, 0, "Open World", 0, Look::Mountain, "00:00"},
      {0, 0, "Open World", 0, Look::Mountain, "00:00"}, {1, 4, "LEVEL 4", 4, Look::AsBuilt, "05:00"},
  };
  for (const auto& c : cases) {
    // A new engine and profile for each case, so no active level, light or sky carries over from
    // the one before.
    LevelRun t;
    t.StartLevel(c.modes, c.levelNumber);
    SCOPED_TRACE("Modes " + std::to_string(c.modes) + ", LevelNumber " + std::to_string(c.levelNumber));
    LevelScene& s = t.scene;
    // Before any frame: the creation step has run.
    EXPECT_EQ(s.game->levelNumb->text, c.caption);
    EXPECT_TRUE(t.engine.FindByPath("InstructionPanel")->ActiveSelf());
    EXPECT_EQ(s.game->timeroff, c.levelNumber == 0);
    const std::vector<int> on = s.LevelsOn();
    if (c.levelOn != 0) {
      EXPECT_EQ(on, std::vector<int>{c.levelOn});
    } else {
      // Stops the test on a wrong count, since the lines below index up to on[2]. The ranges 3 to
      // 6, 8 to 12 and 14 to 18 don't overlap and the list ascends, so each pair of checks sees
      // its own random pick.
      ASSERT_EQ(on.size(), 3u);
      EXPECT_GE(on[0], 3);
      EXPECT_LE(on[0], 6);
      EXPECT_GE(on[1], 8);
      EXPECT_LE(on[1], 12);
      EXPECT_GE(on[2], 14);
      EXPECT_LE(on[2], 18);
    }
    const bool snow = c.look == Look::Snow;
    const bool mountain = c.look == Look::Mountain;
    EXPECT_EQ(s.mountain->ActiveSelf(), mountain);
    EXPECT_EQ(s.snow->ActiveSelf(), snow);
    EXPECT_EQ(s.snowParticle->ActiveSelf(), snow);
    const float intensity = snow ? 1.2f : mountain ? 1.75f : 1.0f;
    EXPECT_FLOAT_EQ(s.light1->intensity, intensity);
    EXPECT_FLOAT_EQ(s.light2->intensity, intensity);
    EXPECT_EQ(t.Sky(), snow ? "SkySnow" : mountain ? "SkyMountain" : "");
    // The display is written during a frame, not at creation. One frame leaves about 299.98 s,
    // which still rounds to "05:00"; a free mode shows "00:00".
    t.Frames(1);
    EXPECT_EQ(s.game->timer->text, c.firstDisplay);
  }
}

TEST_F(GameSetUp, TheTwentyLevelsTakeTheirEnvironment) {
  // The nine snow levels; the other eleven must be mountain. Both environments are checked for
  // each level, so having both on or both off fails.
  const std::vector<int> snowLevels = {2, 3, 6, 9, 10, 12, 14, 17, 18};
  for (int levelNumber = 1; levelNumber <= 20; ++levelNumber) {
    LevelRun t;
    t.StartLevel(0, levelNumber);
    const bool snow = std::find(snowLevels.begin(), snowLevels.end(), levelNumber) != snowLevels.end();
    EXPECT_EQ(t.scene.snow->ActiveSelf(), snow) << "level " << levelNumber;
    EXPECT_EQ(t.scene.mountain->ActiveSelf(), !snow) << "level " << levelNumber;
  }
}

TEST_F(GameSetUp, AFreeModeNeverLosesOnTime) {
  StartLevel(2, 0);
  // One second more than the whole countdown. That totalTime is still 300 afterwards shows that
  // the clock itself stands still, not just that the loss is held back.
  Seconds(301.0);
  EXPECT_EQ(scene.game->timer->text, "00:00");
  EXPECT_FALSE(scene.game->Ads);
  EXPECT_FALSE(engine.FindByPath("LosePanel")->ActiveSelf());
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 1.0);
  EXPECT_FLOAT_EQ(scene.game->totalTime, 300.0f);
  EXPECT_EQ(Scene(), "demo");
}

// The rounding comes before the split into minutes and seconds: 59.5 becomes 60 and shows "01:00",
// never "00:60". Halves go to the even neighbour, so 58.5 gives 58, 0.5 gives 0 and 1.5 gives 2.
TEST_F(GameSetUp, TheDisplayRoundsToTheNearestSecondHalvesToEven) {
  StartLevel(0, 1);
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{300.0f, "05:00"}, {61.4f, "01:01"}, {59.5f, "01:00"}, {58.5f, "00:58"},
               {119.6f, "02:00"}, {0.4f, "00:00"},  {0.5f, "00:00"},  {1.5f, "00:02"}};
  for (const auto& c : cases) {
    scene.game->UpdateLevelTimer(c.seconds);
    EXPECT_EQ(scene.game->timer->text, c.shown) << c.seconds;
  }
  // Showing "00:00" is not a loss: the display was fed 0.4 and 0.5 directly, and the flag that
  // marks the time-out stayed false.
  EXPECT_FALSE(scene.game->Ads);
}

TEST_F(GameSetUp, TheCountdownFollowsScaledTime) {
  StartLevel(0, 3);
  Seconds(1.0);
  EXPECT_EQ(scene.game->timer->text, "04:59");
  EXPECT_NEAR(scene.game->totalTime, 299.0f, 1e-3f);
  Between([&] { scene.pause->PauseBtn(); });
  // Read after the pause has taken effect, so the difference below covers paused frames only.
  const float paused = scene.game->totalTime;
  Seconds(10.0);
  // A thousandth of real speed: 1 ms per real second.
  EXPECT_NEAR(paused - scene.game->totalTime, 0.010f, 1e-4f);
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 0.001);
}

// Follows one loss through its stages: a display of zero with time left, the freeze below zero, a
// wait that changes nothing, then the resume that lets the scheduled loss run out in scaled time.
TEST_F(GameSetUp, TimeOutFreezesThenAResumeEndsTheLevelThreePointTwoSecondsLater) {
  StartLevel(0, 7);
  // About 0.1 s is left, which already rounds to "00:00" although the level is not lost yet.
  Seconds(299.9);
  EXPECT_EQ(scene.game->timer->text, "00:00");
  EXPECT_FALSE(scene.game->Ads);
  // The first frame below zero.
  while (scene.game->totalTime >= 0.0f) Frames(1);
  EXPECT_TRUE(scene.game->Ads);
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 0.0);
  EXPECT_TRUE(engine.FindByPath("LosePanel")->ActiveSelf());
  EXPECT_EQ(scene.game->timer->text, "00:00");
  // The pause menu opens by itself over the lose panel, and leaves the game frozen.
  EXPECT_TRUE(scene.pause->PauseMenu->Enabled());
  // Escape is held for two frames and let go; it must not bring the time scale back up from 0.
  engine.GetInput().SetKey("Escape", true);
  Frames(2);
  engine.GetInput().SetKey("Escape", false);
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 0.0);

  // Frozen: nothing more happens however long it waits.
  Seconds(60.0);
  EXPECT_EQ(Scene(), "demo");
  EXPECT_FALSE(scene.game->loadingPanel->Enabled());
  EXPECT_EQ(scene.game->timer->text, "00:00");

  // Set to the winning value first, so that the 0 found at the end must have been written by the
  // loss.
  game::Player::winlose = 1;
  const int showsBefore = InterstitialShows();
  Between([&] { scene.pause->ResumeBtn(); });
  // Just short of the 3 s wait, which starts counting only now that time runs again. What remains
  // is 0.05 s of it plus 0.2 s to the scene change, the 0.25 s checked below.
  Seconds(2.95);
  EXPECT_EQ(Scene(), "demo");
  EXPECT_FALSE(scene.game->loadingPanel->Enabled());
  const double rest = ScaledSecondsUntilScene("Ending", 1.0);
  EXPECT_NEAR(rest, 0.25, 2 * level_test::kFrame);  // Lose at 3 s, the change 0.2 s after it
  EXPECT_EQ(game::Player::winlose, 0);
  EXPECT_EQ(InterstitialShows(), showsBefore + 1);
}

TEST_F(GameSetUp, TheLossIsScheduledOnceWhateverFollows) {
  StartLevel(0, 5);
  // Less than one frame of 1/60 s, so the very next frame takes the clock below zero.
  Between([&] { scene.game->totalTime = 0.01f; });
  Frames(30);
  ASSERT_TRUE(scene.game->Ads);
  Between([&] { scene.pause->ResumeBtn(); });
  // Every frozen frame stayed below zero; only the first may have scheduled the loss.
  EXPECT_NEAR(ScaledSecondsUntilScene("Ending", 4.0), 3.2, 2 * level_test::kFrame);
  EXPECT_EQ(InterstitialShows(), 0);  // nothing was ready this early in the run
  // A second scheduled loss would ask for its interstitial again and log this line twice.
  EXPECT_EQ(engine.GetLog().Count("Interstitial ad is not ready yet."), 1u);
}

}  // namespace
