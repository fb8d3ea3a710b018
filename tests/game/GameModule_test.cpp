// The game's scenes and the test scenes are registered apart, so a host can ship one without the other.
#include "game/GameModule.h"

#include <gmock/gmock.h>

#include "engine/core/Engine.h"

namespace {

using ::testing::UnorderedElementsAre;

TEST(GameModule, TheGamesScenesAndTheTestScenesAreRegisteredApart) {
  engine::Engine game;
  game::RegisterGame(game);
  EXPECT_THAT(game.GetScenes().Names(), UnorderedElementsAre("Loading", "MainMenu", "demo", "Ending"));

  engine::Engine tests;
  game::RegisterTestScenes(tests);
  EXPECT_THAT(tests.GetScenes().Names(), UnorderedElementsAre("TestBench", "TestTrack", "AdsTest", "AdsCheck"));
}

}  // namespace
