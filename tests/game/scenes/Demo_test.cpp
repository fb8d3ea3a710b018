// The level scene as the game builds it: the chosen level, set-up and quad switched on from the
// profile, on real ground in both environments, and the instructions that name every control.
#include "game/scenes/Demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/content/LevelData.h"
#include "game/content/World.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// Starts the real level scene from a profile and compares what is switched on, shown and placed
// with the level files and world constants. The constructor registers the scene builder, writes
// the three profile keys and only then starts the scene, because the scene is set up from those
// keys. Find and its helpers look objects up by path, so these tests also fix the object names in
// the scene. Expected totals and start points are loaded from the level data, so editing a level
// does not require changing them here.
struct Demo : level_test::Harness {
  Demo(int modes, int levelNumber, int player) {
    AddDemo(game::BuildDemo);
    Profile().SetInt(ProfileKeys::Modes, modes);
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::player, player);
    Start("demo");
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string Text(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text; }
  // Both ends of the range are included, and each numbered object must exist. ActiveSelf reads the
  // object's own switch, whatever the state of its parents.
  std::vector<int> ActiveNumbered(const std::string& prefix, int first, int last) {
    std::vector<int> on;
    for (int n = first; n <= last; ++n)
      if (Find(prefix + std::to_string(n)).ActiveSelf()) on.push_back(n);
    return on;
  }
};

// A level that cannot be loaded fails the test with its error and adds 0, so the remaining levels
// are still counted.
int CheckpointsOf(const std::vector<int>& levels) {
  int total = 0;
  for (int n : levels) {
    std::string error;
    auto data = game::LoadLevel(game::LevelFile(n), error);
    EXPECT_TRUE(data) << error;
    total += data ? static_cast<int>(data->checkpoints.size()) : 0;
  }
  return total;
}

TEST(DemoScene, TheProfileChoosesLevelSetUpAndQuadAndTheQuadDrivesOnThatGround) {
  // A numbered level switches on one level object, while level 0 in the free modes 1 and 2
  // switches on three. Snow appears for level 2 in mode 0 and for mode 2. Each of the five quads
  // is chosen by some row.
  const struct {
    int modes, levelNumber, player;
    std::size_t levelsOn;
    bool snow;
    const char* caption;
  } cases[] = {
      {0, 1, 0, 1, false, "LEVEL 1"},    {0, 2, 4, 1, true, "LEVEL 2"},  {2, 0, 1, 3, true, "Open World"},
      {1, 0, 2, 3, false, "Open World"}, {1, 4, 3, 1, false, "LEVEL 4"},  // a level in a free mode keeps the scene as
                                                                          // built: mountain
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + ", modes " + std::to_string(c.modes) + ", player " +
                 std::to_string(c.player));
    Demo demo(c.modes, c.levelNumber, c.player);
    demo.Frames(2);
    const std::vector<int> levels = demo.ActiveNumbered("Levels/Level", 1, game::kLevelCount);
    ASSERT_EQ(levels.size(), c.levelsOn);
    // With level 0 there is no chosen number to compare, so only the count of three is checked.
    if (c.levelNumber != 0) {
      EXPECT_EQ(levels.front(), c.levelNumber);
    }
    EXPECT_EQ(demo.Text("Canvas/levelNumb"), c.caption);
    // The total covers every level switched on, so in a free mode it is the sum over three level
    // files.
    EXPECT_EQ(demo.Text("Canvas/TotalCk"), std::to_string(CheckpointsOf(levels)));
    EXPECT_EQ(demo.Text("Canvas/RemainCk"), "0");
    EXPECT_EQ(demo.Find("World/SnowEnv").ActiveSelf(), c.snow);
    EXPECT_EQ(demo.Find("World/MountainEnv").ActiveSelf(), !c.snow);
    // Comparing the whole list also shows that the other four quads are off.
    EXPECT_EQ(demo.ActiveNumbered("Quad", 0, 4), std::vector<int>{c.player});

    // On whichever ground is in the world, the quad stands at the start and drives off it with its cargo.
    engine::GameObject& quad = demo.Find("Quad" + std::to_string(c.player));
    const glm::vec3 start = quad.GetTransform().Position();
    demo.engine.GetInput().SetKey("W", true);
    // Physics must run for a while with the key held: the quad has 5 s to get more than 10 units
    // away.
    demo.Seconds(5.0);
    demo.engine.GetInput().SetKey("W", false);
    const glm::vec3 now = quad.GetTransform().Position();
    EXPECT_GT(glm::length(now - start), 10.0f);
    // The height is compared with the ground under the quad's new position, since the terrain is
    // not flat. Half a unit of slack allows for contact and suspension, while a quad that fell
    // through would be far lower.
    EXPECT_GT(now.y, game::GroundHeight(now.x, now.z) - 0.5f);
    EXPECT_TRUE(demo.Find("Quad" + std::to_string(c.player) + "/Cargo").ActiveInHierarchy());
    EXPECT_EQ(game::Player::winlose, 0);
    // The end screen shows the lose panel for winlose 0, so that value alone does not rule out a
    // lost run. Still being in this scene does.
    EXPECT_EQ(demo.Scene(), "demo");
  }
}

TEST(DemoScene, TheStartObjectStandsAtTheChosenLevelsStartAndTheFreeModesAtTheWorlds) {
  // Level 0 stands for the free modes and is run in mode 1; levels 1 and 17 are run in mode 0.
  for (int levelNumber : {0, 1, 17}) {
    SCOPED_TRACE(testing::Message() << "level " << levelNumber);
    Demo demo(levelNumber == 0 ? 1 : 0, levelNumber, 2);
    // The world's own start is the default, and a numbered level replaces it with the one from its
    // file.
    game::Start start{game::kStartXZ, game::kStartHeadingDegrees};
    if (levelNumber != 0) {
      std::string error;
      const auto data = game::LoadLevel(game::LevelFile(levelNumber), error);
      ASSERT_TRUE(data) << error;
      start = data->start;
    }
    const engine::Transform& spawn = demo.Find("SpawnTruck").GetTransform();
    // The level data gives a start on the ground plan; SpawnPoint turns it into the full position
    // that both the start object and the quad must share.
    const glm::vec3 expected = game::SpawnPoint(start.position);
    EXPECT_LT(glm::distance(spawn.Position(), expected), 1e-4f);
    const glm::vec3 forward = spawn.Forward();
    // Heading is measured from +z towards +x: a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90. That is why x comes first in atan2.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), start.heading, 0.01f);
    // The test calls no Frames before this, so the quad is compared where it was placed, before
    // driving or settling could move it.
    EXPECT_LT(glm::distance(demo.Find("Quad2").GetTransform().Position(), expected), 1e-4f);
  }
}

/// What a column of the instructions says each control does: its lines hold entries "KEYS: WHAT"
/// four blanks apart, KEYS being names joined by ", " or " or ".
std::map<std::string, std::string> ControlsIn(const std::string& column) {
  // Cuts the text at whichever separator comes next, so several kinds can be mixed in one string.
  // For "S, Down or X" with ", " and " or " the parts are "S", "Down" and "X".
  const auto split = [](std::string text, const std::vector<std::string>& separators) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
      std::size_t next = std::string::npos, length = 0;
      // The strict comparison keeps the earliest match, and a separator that is not found gives
      // npos and never wins.
      for (const std::string& sep : separators)
        if (const std::size_t found = text.find(sep, at); found < next) next = found, length = sep.size();
      // For the last part next is npos, so the length is far too large and substr stops at the end
      // of the text.
      parts.push_back(text.substr(at, next - at));
      if (next == std::string::npos) return parts;
      at = next + length;
    }
  };
  std::map<std::string, std::string> controls;
  // "W, Up: throttle    S: brake" becomes two entries, and the first then gives both W and Up the
  // text "throttle".
  for (const std::string& entry : split(column, {"\n", "    "})) {
    const std::size_t colon = entry.find(": ");
    // Headings and the empty pieces left by blank lines or wider gaps have no colon and are
    // skipped.
    if (colon == std::string::npos) continue;
    for (const std::string& key : split(entry.substr(0, colon), {", ", " or "}))
      controls[key] = entry.substr(colon + 2);
  }
  return controls;
}

TEST(DemoScene, TheInstructionsNameEveryKeyAndGamepadButtonWithWhatItDoes) {
  Demo demo(0, 1, 0);
  demo.Frames(1);
  ASSERT_TRUE(demo.Find("Canvas/InstructionPanel").ActiveInHierarchy());
  // Down is listed with "reverse" and S with "brake"; one entry naming both keys and both actions
  // can satisfy the two rows.
  const struct {
    const char* column;
    const char* control;
    const char* does;  // a part of what the column says
  } cases[] = {
      {"Keys", "W", "throttle"},        {"Keys", "Up", "throttle"},
      {"Keys", "S", "brake"},           {"Keys", "Down", "reverse"},
      {"Keys", "A", "steer"},           {"Keys", "D", "steer"},
      {"Keys", "Left", "steer"},        {"Keys", "Right", "steer"},
      {"Keys", "Space", "handbrake"},   {"Keys", "H", "headlights"},
      {"Keys", "E", "extra lights"},    {"Keys", "T", "signal lights"},
      {"Keys", "P", "siren"},           {"Keys", "Escape", "pause"},
      {"Keys", "F11", "full screen"},   {"Keys", "F3", "fps"},
      {"Keys", "F12", "screenshot"},    {"Pad", "Right trigger", "throttle"},
      {"Pad", "Left trigger", "brake"}, {"Pad", "Left stick", "steer"},
      {"Pad", "d-pad", "steer"},        {"Pad", "Right shoulder", "handbrake"},
      {"Pad", "A", "headlights"},       {"Pad", "B", "siren"},
      {"Pad", "X", "signal lights"},    {"Pad", "Y", "extra lights"},
      {"Pad", "Start", "pause"},
  };
  // Each column is parsed once and kept under its name, because A means steering on the keyboard
  // but headlights on the gamepad.
  std::map<std::string, std::map<std::string, std::string>> columns;
  for (const char* column : {"Keys", "Pad"}) {
    const engine::GameObject* label = demo.engine.FindByPath(std::string("Canvas/InstructionPanel/") + column);
    // A missing label ends the test here, before its text is read.
    ASSERT_TRUE(label && label->GetComponent<engine::Text>()) << "no column " << column;
    columns[column] = ControlsIn(label->GetComponent<engine::Text>()->text);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.control);
    const auto& controls = columns[c.column];
    // Names must match whole, so "S" is not found merely because "Space" is listed.
    const auto it = controls.find(c.control);
    ASSERT_NE(it, controls.end()) << "not listed";
    EXPECT_NE(it->second.find(c.does), std::string::npos) << "listed as " << it->second;
  }
}

}  // namespace
