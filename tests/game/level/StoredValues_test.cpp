// The level scene on a profile holding values outside their ranges: it plays the value used, says so once per start,
// and stores nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/level/Pause.h"
#include "game/scenes/Demo.h"
#include "game/vehicle/JSFollowCamera.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// Runs the real level scene on a profile seeded with raw numbers, then reads back what the scene
// switched on and what it logged. The constructor stores the values before Start, since the scene
// reads them while it sets itself up. Each instance has its own engine, so its log holds only its
// own starts.
class StoredValues : public level_test::Harness {
 public:
  StoredValues(int modes, int levelNumber, int player) {
    AddDemo(game::BuildDemo);
    Profile().SetInt(ProfileKeys::Modes, modes);
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::player, player);
    Start(game::kLevelScene);
    Frames(2);
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Returns the numbers in FIRST..LAST, both included, whose object is itself switched on, in
  // ascending order; a level scene playing level 20 gives {20}.
  std::vector<int> ActiveNumbered(const std::string& prefix, int first, int last) {
    std::vector<int> on;
    for (int n = first; n <= last; ++n)
      if (Find(prefix + std::to_string(n)).ActiveSelf()) on.push_back(n);
    return on;
  }
  /// The error lines about the profile, in the order written.
  std::vector<std::string> ProfileErrors() {
    // The log keeps growing across scene loads, so after a restart this returns the lines of both
    // starts.
    std::vector<std::string> lines;
    for (const auto& line : engine.GetLog().Lines())
      if (line.level == engine::LogLevel::Error && line.text.starts_with("Profile ")) lines.push_back(line.text);
    return lines;
  }
};

// Builds the expected message: 25 stored under LevelNumber gives `Profile key "LevelNumber" holds
// 25, outside 0..20; using 20.`
std::string Line(const char* key, int stored, int lo, int hi, int used) {
  return "Profile key \"" + std::string(key) + "\" holds " + std::to_string(stored) + ", outside " +
         std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(used) + ".";
}

TEST(StoredValuesOutOfRange, TheLevelSceneSetsItselfUpForTheValueUsedAndTheCamerasFollowQuadZero) {
  // A level above the range is played as 20 and one below it as 0, the free mode. A player number
  // outside 0..4 always becomes 0, so 7 gives quad 0 and not the nearest, 4.
  const struct {
    int modes, levelNumber, player;
    int levelUsed;  // 0 the free mode
    bool snow;
  } cases[] = {
      {0, 25, 7, 20, false}, {0, 21, -1, 20, false},           {0, -3, 5, 0, false},
      {2, -3, 7, 0, true},   {0, INT_MAX, INT_MIN, 20, false}, {1, INT_MIN, INT_MAX, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LevelNumber " + std::to_string(c.levelNumber) + ", player " + std::to_string(c.player) + ", modes " +
                 std::to_string(c.modes));
    StoredValues demo(c.modes, c.levelNumber, c.player);
    ASSERT_EQ(demo.Scene(), game::kLevelScene);

    const std::vector<int> levels = demo.ActiveNumbered("Levels/Level", 1, 20);
    if (c.levelUsed == 0) {
      EXPECT_EQ(demo.Find("Canvas/levelNumb").GetComponent<engine::Text>()->text, "Open World");
      // The free mode switches on three level objects together, where a numbered level has only
      // its own.
      EXPECT_EQ(levels.size(), 3u);
    } else {
      EXPECT_EQ(demo.Find("Canvas/levelNumb").GetComponent<engine::Text>()->text, "LEVEL 20");
      EXPECT_EQ(levels, std::vector<int>{20});
    }
    EXPECT_EQ(demo.Find("World/SnowEnv").ActiveSelf(), c.snow);
    EXPECT_EQ(demo.Find("World/MountainEnv").ActiveSelf(), !c.snow);

    EXPECT_EQ(demo.ActiveNumbered("Quad", 0, 4), std::vector<int>{0});
    auto* camera = demo.engine.FindFirstObjectOfType<game::JSFollowCamera>();
    ASSERT_NE(camera, nullptr);
    // The camera aims at a child of the quad, so the target's parent is compared.
    EXPECT_EQ(camera->target->Parent(), &demo.Find("Quad0"));

    const std::string levelLine = Line("LevelNumber", c.levelNumber, 0, 20, c.levelUsed);
    const std::string playerLine = Line("player", c.player, 0, 4, 0);
    // Comparing the whole list also fixes the order, level before player, and fails on any extra
    // or repeated profile error.
    EXPECT_EQ(demo.ProfileErrors(), (std::vector<std::string>{levelLine, playerLine}));

    // A restart is a new start of the scene: one line per key again, and still nothing stored.
    demo.Between([&] { demo.engine.FindFirstObjectOfType<game::Pause>()->RestartBtn(); });
    // Long enough for the 0.1 s that a restart waits and for the reloaded scene to start.
    demo.Seconds(0.2);
    EXPECT_EQ(demo.ProfileErrors(), (std::vector<std::string>{levelLine, playerLine, levelLine, playerLine}));
    // The replacement is used for play only: after two starts the profile still holds the original
    // numbers.
    EXPECT_EQ(demo.Profile().GetInt(ProfileKeys::LevelNumber), c.levelNumber);
    EXPECT_EQ(demo.Profile().GetInt(ProfileKeys::player), c.player);
    EXPECT_EQ(demo.Profile().GetInt(ProfileKeys::Modes), c.modes);
  }
}

}  // namespace
