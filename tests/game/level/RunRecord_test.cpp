// What the end screen learns of a level run: how it ended, its time and checkpoints, the coins
// it won, the path sampled every half second, and each level's best time kept in the profile.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/script/ScenarioRunner.h"
#include "game/GameModule.h"
#include "game/level/LevelFixture.h"
#include "game/level/RunRecord.h"
#include "game/profile/BestTimes.h"
#include "support/RunScript.h"

namespace {

using game::RunEnd;

/// Full-screen ads close by themselves after a second, as a player closes them.
engine::ads::SimulatedAdSettings AutoClosingAds() {
  engine::ads::SimulatedAdSettings settings;
  settings.autoClose = 1.0;
  return settings;
}

class RunRecordTest : public level_test::GameTest {
 protected:
  RunRecordTest() : GameTest(AutoClosingAds()) {
    game::RegisterGame(engine);
    game::AddAllScenarioCommands(runner.Commands());
    Start("Loading");
  }
  void Script(const std::string& text) {
    std::ostringstream out;
    const auto outcome = test_support::RunScript(engine, runner, text, out);
    ASSERT_EQ(outcome.ExitCode(), 0) << outcome.message << "\n" << out.str();
  }
  const game::RunRecord& Run() { return game::LastRun(engine); }
  std::string TextOf(const char* label) {
    engine::GameObject* o = engine.FindByPath(std::string("endScreen/Canvas/RunResult/") + label);
    EXPECT_TRUE(o) << label;
    return o ? o->GetComponent<engine::Text>()->text : "";
  }

  engine::ScenarioRunner runner;
};

TEST_F(RunRecordTest, EachWayARunEndsIsRecordedAndShownOnTheEndScreen) {
  const struct {
    const char* name;
    const char* play;  // after the level's first two seconds
    RunEnd end;
    int checkpoints, coins;
    const char* ended;
  } cases[] = {
      {"finish", "teleport vehicle checkpoint 1\nframes 5\nteleport vehicle finish\n", RunEnd::Finish, 1, 1500,
       "FINISHED"},
      {"cargo", "drop cargo\n", RunEnd::CargoLost, 0, 0, "CARGO LOST"},
      {"bounds", "teleport vehicle outside\n", RunEnd::BoundsLeft, 0, 0, "OUT OF BOUNDS"},
      // The countdown's end opens the pause menu over the game; RESUME lets the loss go on.
      {"clock",
       "set field Game.totalTime 0.5\nwithin 0.6 expect active Canvas/LosePanel\nframes 2\n"
       "tap PauseMenu/Panel/ResumeBtn\nframes 2\n",
       RunEnd::ClockOut, 0, 0, "OUT OF TIME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script("profile set LevelNumber int 4\nscene load demo\nframes 2\ntap Canvas/InstructionPanel/OkButton\nwait 2\n");
    Script(std::string(c.play) + "frames 2\n");
    EXPECT_EQ(Run().end, c.end);
    EXPECT_EQ(Run().level, 4);
    EXPECT_EQ(Run().checkpoints, c.checkpoints);
    EXPECT_GT(Run().totalCheckpoints, c.checkpoints);
    EXPECT_FALSE(Run().trails.empty());
    // A point at the first frame, one each half second after, and the end's.
    const double expected = std::floor(Run().seconds / game::RunRecord::kSampleSeconds) + 2;
    EXPECT_NEAR(static_cast<double>(Run().path.size()), expected, 1.0) << "over " << Run().seconds << " s";
    Script("within 12 scene expect Ending\nwait 5.2\n");
    EXPECT_EQ(Run().coinsWon, c.coins);
    EXPECT_EQ(TextOf("Ended"), c.ended);
    EXPECT_EQ(TextOf("Level"), "LEVEL 4");
    EXPECT_EQ(TextOf("Checkpoints"),
              "CHECKPOINTS " + std::to_string(c.checkpoints) + " / " + std::to_string(Run().totalCheckpoints));
    EXPECT_EQ(TextOf("Coins"), "COINS WON +" + std::string(c.coins ? "1,500" : "0"));
    EXPECT_TRUE(engine.FindByPath("endScreen/Canvas/RunResult/RouteMap/Path/Bar")) << "the path driven is drawn";
    EXPECT_TRUE(engine.FindByPath("endScreen/Canvas/RunResult/RouteMap/End/Ring")) << "and where it ended";
  }
}

// A win is a level's best time when it has none or beats it; a slower win leaves it, and the end
// screen shows the best with NEW BEST only when this run set it.
TEST_F(RunRecordTest, AWinStoresTheLevelsBestTimeOnlyWhenItBeatsIt) {
  const struct {
    double wait;  // seconds driven before the finish
    bool newBest;
  } wins[] = {{3.0, true}, {5.0, false}, {1.0, true}};
  float best = 0.0f;
  for (const auto& w : wins) {
    SCOPED_TRACE(w.wait);
    Script("profile set LevelNumber int 6\nscene load demo\nframes 2\nwait " + std::to_string(w.wait) +
           "\nteleport vehicle finish\nwithin 12 scene expect Ending\nwait 5.2\n");
    EXPECT_EQ(Run().newBest, w.newBest);
    if (w.newBest) best = static_cast<float>(Run().seconds);
    EXPECT_FLOAT_EQ(Profile().GetFloat("BestTime6"), best);
    EXPECT_EQ(TextOf("Best"), "BEST " + game::TimeLabel(best));
    EXPECT_EQ(engine.FindByPath("endScreen/Canvas/RunResult/NewBest")->ActiveSelf(), w.newBest);
  }
  EXPECT_EQ(Profile().GetFloat("BestTime5"), 0.0f) << "no other level's key is written";
}

TEST(BestTimes, AStoredValueThatIsNoTimeReadsAsNoneAndTheNextWinReplacesIt) {
  level_test::Harness t;
  ProfileStore profile = t.Profile();
  const struct {
    float stored, win;
    bool stores;
    float best;  // after the win
  } cases[] = {{0.0f, 40.0f, true, 40.0f},   {50.0f, 40.0f, true, 40.0f}, {30.0f, 40.0f, false, 30.0f},
               {40.0f, 40.0f, false, 40.0f}, {-5.0f, 40.0f, true, 40.0f}, {50.0f, 0.0f, false, 50.0f},
               {-5.0f, 0.0f, false, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " then " << c.win);
    profile.SetFloat("BestTime3", c.stored);
    EXPECT_EQ(game::RecordWinTime(profile, 3, c.win), c.stores);
    EXPECT_EQ(game::BestTime(profile, 3), c.best);
  }
  EXPECT_FALSE(game::RecordWinTime(profile, 0, 10.0f)) << "a free mode keeps no best time";
  EXPECT_FALSE(game::RecordWinTime(profile, 21, 10.0f));
  EXPECT_EQ(game::TimeLabel(151.42), "02:31.4");
  EXPECT_EQ(game::TimeLabel(-3.0), "00:00.0");
}

}  // namespace
