// The menu pilot where a flow never reaches its scene: it gives up with one line, not tapping forever.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameModule.h"
#include "game/autopilot/MenuPilot.h"
#include "game/level/Game.h"
#include "game/level/LevelFixture.h"

namespace {

TEST(MenuPilotTest, AStartButtonThatNeverStartsTheLevelStopsThePilotWithOneLine) {
  engine::ads::SimulatedAdSettings ads;
  ads.autoClose = 1.0;
  level_test::Harness h(ads);
  game::RegisterGame(h.engine);
  h.Profile().SetInt(ProfileKeys::onlyone, 1);
  h.Start("MainMenu");
  h.Frames(1);
  // The level list's start button still shows, but a tap on it does nothing.
  h.engine.FindByPath("MainMenu/Level/PlayBtn")->GetComponent<engine::Button>()->interactable = false;
  game::MenuPilot& pilot = game::MenuPilot::Install(h.engine);
  pilot.SetOn(true);

  const std::string line =
      "Menu pilot: 60 taps in scene \"MainMenu\" did not lead to another scene, the last on "
      "\"MainMenu/Level/PlayBtn\"; the pilot stops.";
  for (int second = 0; second < 120 && pilot.IsOn(); ++second) h.Seconds(1);
  EXPECT_FALSE(pilot.IsOn());
  EXPECT_TRUE(pilot.GaveUp());
  EXPECT_TRUE(h.engine.GetLog().ContainsError(line));
  EXPECT_TRUE(h.engine.GetDevice().QuitRequested());
  h.Seconds(30);
  EXPECT_EQ(h.engine.GetLog().Count(line), 1u) << "one line, and no tap after it";
  EXPECT_EQ(h.Scene(), "MainMenu");
}

// A time-out freezes the level under the pause menu until someone takes RESUME: an unattended
// run must not sit there for ever.
TEST(MenuPilotTest, ALevelLostToTheClockIsResumedToItsEndScreen) {
  engine::ads::SimulatedAdSettings ads;
  ads.autoClose = 1.0;
  level_test::Harness h(ads);
  game::RegisterGame(h.engine);
  h.Profile().SetInt(ProfileKeys::onlyone, 1);
  h.Profile().SetInt(ProfileKeys::LevelNumber, 3);
  h.Start("demo");
  game::MenuPilot::Install(h.engine).SetOn(true);
  h.Seconds(2);
  h.engine.FindFirstObjectOfType<game::Game>()->totalTime = 0.5f;
  for (int second = 0; second < 30 && h.Scene() == "demo"; ++second) h.Seconds(1);
  EXPECT_EQ(h.Scene(), "Ending");
}

}  // namespace
