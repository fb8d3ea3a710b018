// Two ways a level can end, one after the other, on the real level scene: the first outcome is the
// level's, it is the one paid and shown, and the end screen always comes.
#include "game/level/LevelOutcome.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/level/Game.h"
#include "game/level/LevelScenarioCommands.h"
#include "game/level/Pause.h"
#include "game/scenes/Demo.h"
#include "support/RunScript.h"
#include "tests/game/level/LevelFixture.h"

namespace {

enum class End { Finish, Bounds, Cargo, TimeOut };

const char* NameOf(End end) {
  switch (end) {
    case End::Finish: return "finish";
    case End::Bounds: return "bounds";
    case End::Cargo: return "cargo";
    case End::TimeOut: return "time-out";
  }
  return "";
}

/// No ad fills, so no interstitial covers the game between a win or a loss and its scene change.
engine::ads::SimulatedAdSettings NoFill() {
  engine::ads::SimulatedAdSettings settings;
  settings.fill.fill(0.0);
  return settings;
}

class LevelEnds : public level_test::Harness {
 public:
  LevelEnds() : Harness(NoFill()) {
    game::AddLevelScenarioCommands(runner_.Commands());
    Profile().SetInt(ProfileKeys::LevelNumber, 5);
    Profile().SetInt(ProfileKeys::coins, 0);
    AddDemo(game::BuildDemo);
    Start(game::kLevelScene);
    Frames(2);
  }

  /// Ends the level the way END does, as the quad or the clock would, and lets the frame that sees it run.
  void Take(End end) {
    if (end == End::TimeOut) {
      Between([&] { engine.FindFirstObjectOfType<game::Game>()->totalTime = 0.05f; });
    } else {
      const char* line = end == End::Finish   ? "teleport vehicle finish\n"
                         : end == End::Bounds ? "teleport vehicle outside\n"
                                              : "drop cargo\n";
      ASSERT_EQ(test_support::RunScript(engine, runner_, line, out_).ExitCode(), 0) << out_.str();
    }
    Frames(6);
  }
  bool Shown(const std::string& path) {
    const engine::GameObject* o = engine.FindByPath(path);
    return o && o->ActiveInHierarchy();
  }
  game::Pause& PauseMenu() { return *engine.FindFirstObjectOfType<game::Pause>(); }

 private:
  engine::ScenarioRunner runner_;
  std::ostringstream out_;
};

TEST(LevelOutcome, TheFirstEndIsTheLevelsAndASecondOneChangesNothing) {
  const End ends[] = {End::Finish, End::Bounds, End::Cargo, End::TimeOut};
  // 1.1 s: inside every wait before a scene change; 3.1 s: inside the 0.2 s after Win or Lose.
  for (double gap : {1.1, 3.1})
    for (End first : ends)
      for (End second : ends) {
        if (first == second) continue;
        SCOPED_TRACE(std::string(NameOf(first)) + ", then " + NameOf(second) + " " + std::to_string(gap) + " s later");
        LevelEnds run;
        run.Take(first);
        ASSERT_TRUE(game::LevelHasOutcome(run.engine));
        if (first == End::TimeOut) {
          // Frozen, with the pause menu open over the lose panel: RESUME lets the loss go on.
          EXPECT_DOUBLE_EQ(run.engine.GetTime().TimeScale(), 0.0);
          EXPECT_TRUE(run.PauseMenu().PauseMenu->Enabled());
          run.Between([&] { run.PauseMenu().ResumeBtn(); });
        }
        run.Seconds(gap - 0.1);
        if (run.Scene() == game::kLevelScene) {
          run.Take(second);
          EXPECT_EQ(run.Shown("Canvas/WinPanel"), first == End::Finish);
          EXPECT_EQ(run.Shown("Canvas/LosePanel"), first == End::Bounds || first == End::TimeOut);
          EXPECT_EQ(run.Shown("Canvas/Winfailtxt"), first == End::Cargo);
          EXPECT_DOUBLE_EQ(run.engine.GetTime().TimeScale(), 1.0);
          EXPECT_EQ(run.PauseMenu().PauseMenu->Enabled(), false);
        }
        if (run.ScaledSecondsUntilScene(game::kEndingScene, 4.0) < 0.0) {
          ADD_FAILURE() << "the level never ended";
          continue;
        }
        const bool won = first == End::Finish;
        EXPECT_EQ(run.Profile().GetInt(ProfileKeys::coins), won ? 1500 : 0);
        EXPECT_EQ(run.Profile().GetInt(ProfileKeys::LevelNumber), won ? 6 : 5);
        run.Seconds(5.1);
        EXPECT_EQ(run.Shown("endScreen/Canvas/winpanel"), won);
        EXPECT_EQ(run.Shown("endScreen/Canvas/losepanel"), !won);
      }
}

TEST(LevelOutcome, EscapeAndThePauseButtonDoNothingOnceTheLevelHasItsOutcome) {
  LevelEnds run;
  run.Take(End::Bounds);
  run.engine.GetInput().SetKey("Escape", true);
  run.Frames(2);
  run.Between([&] { run.PauseMenu().PauseBtn(); });
  EXPECT_FALSE(run.PauseMenu().PauseMenu->Enabled());
  EXPECT_DOUBLE_EQ(run.engine.GetTime().TimeScale(), 1.0);
  EXPECT_GT(run.ScaledSecondsUntilScene(game::kEndingScene, 3.3), 0.0);
}

}  // namespace
