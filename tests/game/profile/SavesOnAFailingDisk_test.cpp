// Saves that cannot reach the disk: the notice while they fail, and the last try and exit code 3 at the end of a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/ProfileStore.h"
#include "support/ForeignHold.h"
#include "support/KillLoop.h"
#include "support/ScratchFolder.h"
#include "support/SmallTmpfs.h"
#include "tests/game/level/LevelFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Makes saves fail in two ways, by a write lock held from outside and by a full disk, and checks
// what the player is told. SaveNoticeTest runs the game inside the test and watches the notice
// object at this path. SavesAtExitTest runs the real binary on a script, since an exit code and
// the error output exist only for a whole process. In both, the game goes on using the new values
// while they cannot be written.
constexpr const char* kNotice = "SaveNotice/Notice";

class SaveNoticeTest : public level_test::GameTest {
 protected:
  bool Shown() { return engine.FindByPath(kNotice)->ActiveInHierarchy(); }
  std::string Text() { return engine.FindByPath(kNotice)->GetComponent<engine::Text>()->text; }
};

TEST_F(SaveNoticeTest, IsUpWhileSavesFailNamesWhyAndGoesOnceOneSucceeds) {
  Start("MainMenu");
  Frames(2);
  EXPECT_FALSE(Shown());
  // The lock is taken after the menu has started, so the profile opens normally and only later
  // writes fail.
  test_support::ForeignHold other(folder.path() / "profile.db", test_support::ForeignHold::kWriteLock);
  Between([&] { Profile().SetInt(ProfileKeys::coins, 4500); });
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "Progress is not being saved: another program holds the profile");

  engine.GetScenes().Load("MainMenu");
  Frames(2);
  EXPECT_TRUE(Shown()) << "the notice stays over a scene change";
  other.Release();
  // Release alone does not take the notice down in this test; a new write follows it, and its
  // success clears the notice.
  Between([&] { Profile().SetInt(ProfileKeys::Bonus, 1); });
  Frames(1);
  EXPECT_FALSE(Shown());
}

struct Outcome {
  int exitCode;
  std::string out, err;
};

// A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SavesAtExitTest : public ::testing::Test {
 protected:
  /// The binary headless on SCRIPT (written to a file first) with DATA as its data folder.
  Outcome Quadtrail(const std::string& script, const fs::path& data, const std::string& args = "") {
    const fs::path file = scratch_.path() / "case.scn";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the binary starts.
    std::ofstream(file) << script;
    const std::string cmd = std::string(QUADTRAIL_BINARY) + " --headless --seed 1 --script " + file.string() +
                            " --data-dir " + data.string() + " --log " + (scratch_.path() / "log").string() + " " +
                            args + " >" + (scratch_.path() / "out").string() + " 2>" +
                            (scratch_.path() / "err").string();
    const int status = std::system(cmd.c_str());
    // The value from system is a wait status, not the exit code itself. A run that did not exit
    // normally gives -1, which no real exit code can match.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(scratch_.path() / "out"),
            Slurp(scratch_.path() / "err")};
  }

  test_support::ScratchFolder scratch_;
};

TEST_F(SavesAtExitTest, ALockHeldUntilTheEndMakesCodeThreeAndOneLineCountingTheLostKeys) {
  const fs::path data = scratch_.path() / "data";
  fs::create_directory(data);
  {
    // The database is created beforehand and closed again, so the lock below is taken on a valid
    // file that the game can open.
    engine::Log log;
    std::string error;
    ASSERT_TRUE(engine::OpenSqliteStore(data / "profile.db", log, &error)) << error;
  }
  test_support::ForeignHold other(data / "profile.db", test_support::ForeignHold::kWriteLock);
  // The script's own check of 4500 passes from memory, so code 3 comes from the failed save and
  // not from a failed script.
  const Outcome run = Quadtrail("profile set coins int 4500\nprofile expect coins 4500\n", data, "--scene TestBench");
  // Releasing only now keeps the lock in place through the game's last try at exit.
  other.Release();
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_THAT(run.err,
              HasSubstr("1 profile key was not saved at exit (another program holds the profile); the progress "
                        "they hold is lost."));
}

TEST_F(SavesAtExitTest, ADiskThatFillsDuringAGameShowsTheNoticeAndEndsWithCodeThree) {
  test_support::SmallTmpfs disk("size=384k");
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  // The menus' first visit saves as a player's would; then keys as long as a page each fill the disk.
  std::string script = "frames 2\nexpect inactive SaveNotice/Notice\n";
  // 120 names of 3000 characters come to 360,000 bytes, against 393,216 on the disk, before
  // SQLite's own overhead and the menus' saves.
  const std::string page(3000, 'k');
  // The number added to each name keeps the keys distinct, so every write needs more room instead
  // of replacing the last.
  for (int i = 0; i < 120; ++i)
    script += "profile set " + page + std::to_string(i) + " int " + std::to_string(i) + "\n";
  script +=
      "profile set coins int 4500\nframes 1\nexpect active SaveNotice/Notice\n"
      "expect text SaveNotice/Notice \"Progress is not being saved: the disk is full\"\n"
      "profile expect coins 4500\n";
  const Outcome run = Quadtrail(script, disk.path(), "--scene MainMenu");
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  // How many keys fail depends on when the disk fills, so any count is accepted.
  EXPECT_THAT(run.err, ::testing::ContainsRegex("[0-9]+ profile keys were not saved at exit \\(the disk is full\\)"));
  // Running out of space may lose new values but must not damage the file.
  EXPECT_EQ(test_support::IntegrityCheck(disk.path() / "profile.db"), "ok");
}

}  // namespace
