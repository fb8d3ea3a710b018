// The game's scenes wire their behaviours by name: each builds on a fresh profile without an error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/Demo.h"
#include "tests/game/level/LevelFixture.h"

namespace {

TEST(SceneWiring, EveryGameSceneBuildsWithItsFieldsFilledAndNoErrorLine) {
  for (const char* scene : {"Loading", "MainMenu", "demo", "Ending"}) {
    SCOPED_TRACE(scene);
    level_test::Harness h;
    h.AddDemo(game::BuildDemo);
    h.Start(scene);
    std::vector<std::string> errors;
    for (const auto& line : h.engine.GetLog().Lines())
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, std::vector<std::string>{});
  }
}

}  // namespace
