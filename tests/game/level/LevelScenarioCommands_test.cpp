// The level commands, run in process against the test track with a level laid on it.
#include "game/level/LevelScenarioCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsCommands.h"
#include "engine/script/ScenarioRunner.h"
#include "support/RunScript.h"
#include "tests/game/autopilot/TrackLevelFixture.h"

namespace {

using autopilot_test::Level;

// Runs script text against a real track level with a quad, its cargo, three checkpoints and a
// finish. The level and the runner live as long as the test, so a later Run carries on from where
// the earlier one left the quad, the cargo and the checkpoints.
class LevelCommands : public ::testing::Test {
 protected:
  // Both command sets go into one runner, so a script can mix them. The order in which the
  // checkpoints are laid is the order the scripts number them in: 2 is "Second" until one is
  // collected.
  LevelCommands() {
    game::AddLevelScenarioCommands(runner.Commands());
    engine::AddPhysicsCommands(runner.Commands());
    level.Checkpoint("First", {-20.0f, 30.0f});
    level.Checkpoint("Second", {10.0f, 60.0f});
    level.Checkpoint("Third", {25.0f, 90.0f});
    level.Finish({0.0f, 150.0f});
    level.Seconds(1.0);  // settled on its wheels
  }

  // The name "level.scn" is what the outcome messages start with, followed by the line number on a
  // failure.
  engine::ScenarioOutcome Run(const std::string& text) {
    return test_support::RunScript(level.engine, runner, text, out, "level.scn");
  }
  // Replaces the whole rotation by a turn about the vertical axis; 90 degrees points Forward along
  // +x.
  void Turn(float degrees) {
    level.Quad().GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
  }
  // Tests the centre of the box in the volume's own space, so it holds for any position and
  // heading of the quad. The limits are half extents: 0.5 across, 0.225 up and 0.35 along.
  bool CargoOnRack() const {
    const auto& volume = *level.Quad().FindChild("CargoVolume");
    const glm::vec3 local = volume.GetTransform().InverseTransformPoint(level.Cargo().GetTransform().Position());
    return std::abs(local.x) < 0.5f && std::abs(local.y) < 0.225f && std::abs(local.z) < 0.35f;
  }

  Level level;
  engine::ScenarioRunner runner;
  std::ostringstream out;
};

TEST_F(LevelCommands, TeleportIntoACheckpointFiresItsTriggerInTheNextStepWithTheCargoAboard) {
  // Turned away from the starting heading first, so that a teleport which reset the rotation would
  // show.
  Turn(90.0f);
  EXPECT_EQ(Run("expect checkpoints 3\nteleport vehicle checkpoint 2\n").ExitCode(), 0);
  EXPECT_LT(level.Speed(), 1e-4f);
  EXPECT_NEAR(level.Quad().GetTransform().Forward().x, 1.0f, 1e-4f) << "it keeps its heading";
  // The script before this ran no frame after its teleport, so the trigger could not fire there;
  // these frames run the step in which it does.
  EXPECT_EQ(Run("frames 2\nexpect checkpoints 2\n").ExitCode(), 0);
  EXPECT_EQ(level.collected, std::vector<std::string>{"Second"});
  // Numbered among the active ones: the old third is now the second.
  EXPECT_EQ(Run("teleport vehicle checkpoint 2\nframes 2\nexpect checkpoints 1\n").ExitCode(), 0);
  EXPECT_EQ(level.collected, (std::vector<std::string>{"Second", "Third"}));
  level.Seconds(1.0);
  EXPECT_TRUE(CargoOnRack());
  // The cargo volume never saw the box leave, so the cargo moved along with the quad in both
  // jumps.
  EXPECT_EQ(level.cargoWatch->left, 0);
}

TEST_F(LevelCommands, TeleportIntoTheFinishOrTheBoundsPutsTheQuadInsideThatVolume) {
  // Laid here and not in the constructor, because the failure cases count on finding no
  // "WorldBounds" volume.
  auto& bounds = level.Bounds({40.0f, 200.0f});
  EXPECT_EQ(Run("teleport vehicle finish\n").ExitCode(), 0);
  EXPECT_NEAR(level.Quad().GetTransform().Position().z, 150.0f, 1e-3f);
  EXPECT_EQ(Run("teleport vehicle outside\n").ExitCode(), 0);
  EXPECT_NEAR(level.Quad().GetTransform().Position().x, bounds.GetTransform().Position().x, 1e-3f);
  EXPECT_NEAR(level.Quad().GetTransform().Position().z, bounds.GetTransform().Position().z, 1e-3f);
  level.Seconds(1.0);
  // After a second of physics a quad placed without ground under it would have fallen well below
  // this height.
  EXPECT_GT(level.Quad().GetTransform().Position().y, -0.2f) << "it stands on the ground";
  EXPECT_LT(level.Speed(), 0.2f);
  EXPECT_TRUE(CargoOnRack());
}

TEST_F(LevelCommands, DropCargoPutsTheBoxOnTheGroundOutsideItsVolumeAndATeleportReloadsIt) {
  EXPECT_EQ(Run("drop cargo\nframes 2\n").ExitCode(), 0);
  EXPECT_EQ(level.cargoWatch->left, 1) << "the cargo volume saw the box leave";
  level.Seconds(1.0);
  EXPECT_FALSE(CargoOnRack());
  // Together with the next check this puts the centre of the box between 0 and 0.3, above the
  // ground but far below the rack.
  EXPECT_LT(level.Cargo().GetTransform().Position().y, 0.3f) << "it lies on the ground";
  EXPECT_GT(level.Cargo().GetTransform().Position().y, 0.0f);
  EXPECT_EQ(Run("teleport vehicle checkpoint 1\n").ExitCode(), 0);
  level.Seconds(1.0);
  EXPECT_TRUE(CargoOnRack());
}

// Whole messages are compared, with script name and line. The cases share one level, and the count
// of 3 in the later ones holds because no failing command before them collects a checkpoint.
TEST_F(LevelCommands, FailuresSayWhatWasExpected) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"teleport vehicle checkpoint 9\n", "level.scn:1: expected at least 9 active \"cube\" checkpoints, found 3"},
      {"teleport vehicle outside\n", "level.scn:1: expected at least 1 active \"WorldBounds\" volume, found 0"},
      {"expect checkpoints 4\n", "level.scn:1: expected 4 active \"cube\" checkpoints, found 3"},
      {"teleport vehicle checkpoint 0\n", "level.scn:1: expected a checkpoint number from 1, found 0"},
      {"teleport vehicle checkpoint one\n", "level.scn:1: \"one\" is not an integer"},
      {"expect checkpoints\n", "level.scn:1: usage: expect checkpoints N"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.script).message, c.message) << c.script;
  // A valid command on the same runner still moves the quad after six scripts have failed.
  const glm::vec3 before = level.Quad().GetTransform().Position();
  EXPECT_EQ(Run("teleport vehicle checkpoint 3\n").ExitCode(), 0);
  EXPECT_NE(level.Quad().GetTransform().Position(), before);
}

TEST_F(LevelCommands, VehicleInAnyRefIsTheActiveQuadsObject) {
  // Another quad than the one the track switched on: the word follows whichever is active.
  level.Quad().SetActive(false);
  engine::GameObject& other = *level.engine.FindByPath("Quad3");
  level.engine.RunBetweenFrames([&] { other.SetActive(true); });
  // All four commands pass in 0 frames, so position and speed are checked right after the
  // teleport, before physics can move the quad. The fourth number is the heading in degrees.
  EXPECT_EQ(Run("teleport vehicle 5 1 -3 90\n"
                "expect near vehicle 5 1 -3 0.001\n"
                "expect speed vehicle < 0.001\n"
                "expect active vehicle\n")
                .message,
            "PASS level.scn: 4 commands, 0 frames");
  // Looks at Quad3 itself, so the script cannot have passed by moving the quad that was switched
  // off.
  EXPECT_NEAR(other.GetTransform().Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(other.GetTransform().Forward().x, 1.0f, 1e-4f);
  // After "teleport vehicle" the word finish still names the objective, laid at z 150, and is not
  // read as a coordinate.
  EXPECT_EQ(Run("teleport vehicle finish\nexpect near vehicle 0 1 150 2\n").ExitCode(), 0)
      << "the objectives keep their meaning";
}

TEST_F(LevelCommands, WithoutAnActiveQuadTheQuadCommandsFail) {
  level.Quad().SetActive(false);
  // Commands that aim at an objective or the cargo report the missing quad in their own words;
  // those below, which take vehicle as an object reference, fail while resolving it and give a
  // different message.
  for (const char* script : {"teleport vehicle checkpoint 1\n", "teleport vehicle finish\n", "drop cargo\n"})
    EXPECT_EQ(Run(script).message, "level.scn:1: expected an active quad (a JsVehicleController), found none")
        << script;
  for (const char* script : {"teleport vehicle 0 1 0\n", "expect speed vehicle > 5\n"})
    EXPECT_EQ(Run(script).message,
              "level.scn:1: expected vehicle to exist, found no active quad (an enabled JsVehicleController on an "
              "active object)")
        << script;
  // Counting checkpoints needs no quad, so this passes, and it shows that the failed teleports
  // collected nothing.
  EXPECT_EQ(Run("expect checkpoints 3\n").ExitCode(), 0);
}

}  // namespace
