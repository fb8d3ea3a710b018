// The quadtrail executable as a user meets it: exit codes, one-line errors, the data folder,
// and a scenario that fails naming its line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/ScratchFolder.h"
#include "support/SmallTmpfs.h"

namespace {

struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class QuadtrailCli : public ::testing::Test {
 protected:
  /// ENV: assignments put before the command, such as "SDL_VIDEODRIVER=offscreen ".
  Result Run(const std::string& args, const std::string& env = "", const std::string& binary = QUADTRAIL_BINARY) {
    std::string cmd = env + binary + " " + args + " >" + (scratch.path() / "out").string() + " 2>" +
                      (scratch.path() / "err").string();
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(scratch.path() / "out"), Slurp(scratch.path() / "err")};
  }
  std::string Data() const { return (scratch.path() / "data").string(); }

  test_support::ScratchFolder scratch;
};

TEST_F(QuadtrailCli, BadCommandLinesGiveOneErrorLineAndCodeTwo) {
  const char* cases[] = {"--bogus", "--frames x", "--frames -1", "--frame-time 0", "--seed abc",
                         "--headless --frames 1 --scene Nowhere", "--headless --script /no/such/file.scn",
                         "--window 800", "--window 100x100", "--window wide", "--screenshot shot.png",
                         "--headless --frames 1 --screenshot shot.png",
                         // a line break in a flag's value is escaped, not echoed as a second line
                         "--headless --frames 1 --scene \"$(printf 'No\\nquadtrail: error: faked')\""};
  for (const char* args : cases) {
    Result r = Run(std::string(args) + " --data-dir " + Data());
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.err.starts_with("quadtrail: error: ")) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

TEST_F(QuadtrailCli, WithNoDisplayTheWindowRunFallsBackToHeadlessAndSaysSo) {
  Result r = Run("--frames 2 --data-dir " + Data() + " --window 800x450", "SDL_VIDEODRIVER=no-such-driver ");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("quadtrail: no window ("), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("running the headless host at real time"), std::string::npos) << r.err;
}

TEST_F(QuadtrailCli, ScreenshotAfterFramesWritesAPngOrFailsWithoutAWindow) {
  const std::string shot = (scratch.path() / "shot.png").string();
  // Mesa's driver leaves allocations the leak checker of a sanitizer build cannot name.
  Result r = Run("--frames 3 --screenshot " + shot + " --window 800x450 --data-dir " + Data(),
                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream png(shot, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  Result none = Run("--frames 3 --screenshot " + shot + " --data-dir " + Data(), "SDL_VIDEODRIVER=no-such-driver ");
  EXPECT_EQ(none.exitCode, 2);
  // The sound's own start-up line may come first; the fault is the run's last line.
  EXPECT_NE(none.err.find("quadtrail: error: --screenshot: no display"), std::string::npos) << none.err;
  EXPECT_TRUE(none.err.ends_with(")\n")) << none.err;
}

TEST_F(QuadtrailCli, AutopilotFlagTurnsTheAutopilotOnForTheRunAndTakesNoValue) {
  Result on = Run("--headless --frames 2 --autopilot --data-dir " + Data());
  EXPECT_EQ(on.exitCode, 0) << on.err;
  EXPECT_NE(on.err.find("Autopilot on."), std::string::npos) << on.err;
  Result off = Run("--headless --frames 2 --data-dir " + Data());
  EXPECT_EQ(off.err.find("Autopilot"), std::string::npos) << off.err;
  Result value = Run("--headless --frames 2 --autopilot=fast --data-dir " + Data());
  EXPECT_EQ(value.exitCode, 2) << value.err;
  EXPECT_EQ(std::count(value.err.begin(), value.err.end(), '\n'), 1) << value.err;
  EXPECT_NE(Run("--help").out.find("--autopilot"), std::string::npos);
}

TEST_F(QuadtrailCli, UnusableDataFolderStopsBeforeAnySceneStarts) {
  std::ofstream(scratch.path() / "file") << "not a folder";
  Result r = Run("--headless --frames 1 --data-dir " + (scratch.path() / "file" / "sub").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot create data folder"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("QuadTrail starts"), std::string::npos) << "no scene may start";
}

TEST_F(QuadtrailCli, TheBinaryFindsItsAssetsFromWhereItIsOrSaysWhereItLooked) {
  namespace fs = std::filesystem;
  const fs::path bin = scratch.path() / "prefix" / "bin";
  fs::create_directories(bin);
  fs::copy_file(QUADTRAIL_BINARY, bin / "quadtrail");
  const std::string moved = (bin / "quadtrail").string();
  Result bare = Run("--headless --frames 2 --data-dir " + Data(), "", moved);
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_EQ(bare.err, "quadtrail: error: no assets folder for " + moved + "; looked in " +
                          (scratch.path() / "prefix/share/quadtrail/assets").string() + " and " +
                          (bin / "assets").string() + "\n");
  EXPECT_FALSE(fs::exists(Data())) << "nothing is made before the assets are found";

  fs::create_directories(scratch.path() / "prefix/share/quadtrail");
  fs::copy(std::string(QUADTRAIL_SOURCE_DIR) + "/assets", scratch.path() / "prefix/share/quadtrail/assets",
           fs::copy_options::recursive);
  Result installed = Run("--headless --frames 2 --scene demo --data-dir " + Data(), "", moved);
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(installed.err.find("error"), std::string::npos) << installed.err;
}

TEST_F(QuadtrailCli, AFullDiskStopsTheStartLeavesNoProbeAndTellsTheLogFile) {
  test_support::SmallTmpfs disk("size=64k");
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  std::filesystem::create_directory(disk.path() / "data");
  disk.Fill();
  const auto logFile = scratch.path() / "elsewhere.log";
  Result r = Run("--headless --frames 1 --data-dir " + (disk.path() / "data").string() + " --log " + logFile.string());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  const std::string fault = "data folder " + (disk.path() / "data").string() + " is not writable";
  EXPECT_EQ(r.err, "quadtrail: error: " + fault + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(disk.path() / "data")) << "the write probe must not stay behind";
  EXPECT_EQ(Slurp(logFile), "[error] " + fault + "\n");
}

TEST_F(QuadtrailCli, AReadOnlyFolderStopsTheStart) {
  test_support::SmallTmpfs disk("size=64k,ro");
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  Result r = Run("--headless --frames 1 --data-dir " + disk.path().string());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(r.err, "quadtrail: error: data folder " + disk.path().string() + " is not writable\n");
  EXPECT_EQ(r.err.find("QuadTrail starts"), std::string::npos);
}

TEST_F(QuadtrailCli, DamagedProfileIsMovedAsideAndTheGameGoesOn) {
  std::filesystem::create_directories(Data());
  const std::string garbage = "this was never a database";
  std::ofstream(std::filesystem::path(Data()) / "profile.db") << garbage;
  Result r = Run("--headless --frames 2 --data-dir " + Data());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Data())) {
    if (entry.path().filename().string().starts_with("profile.db.corrupt-")) {
      ++aside;
      EXPECT_EQ(Slurp(entry.path()), garbage) << "the damaged file is kept byte for byte";
      EXPECT_NE(r.err.find(entry.path().string()), std::string::npos) << "the error line names the new path";
    }
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(QuadtrailCli, ScenarioWithOneWrongExpectationFailsNamingItsLine) {
  const std::string source = QUADTRAIL_SOURCE_DIR;
  std::string text = Slurp(std::filesystem::path(source) / "tests/scenarios/engine/test-bench.scn");
  ASSERT_FALSE(text.empty());
  Result good =
      Run("--headless --data-dir " + Data() + " --script " + source + "/tests/scenarios/engine/test-bench.scn");
  ASSERT_EQ(good.exitCode, 0) << good.err;
  EXPECT_TRUE(good.out.starts_with("PASS ")) << good.out;

  const std::string right = "profile expect BenchRings 7", wrong = "profile expect BenchRings 8";
  auto at = text.find(right);
  ASSERT_NE(at, std::string::npos);
  int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  text.replace(at, right.size(), wrong);
  auto file = scratch.path() / "wrong.scn";
  std::ofstream(file) << text;
  std::filesystem::remove_all(Data());
  Result bad = Run("--headless --data-dir " + Data() + " --script " + file.string());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find(file.string() + ":" + std::to_string(line) + ": expected profile \"BenchRings\" 8, found 7"),
            std::string::npos)
      << bad.err;
}

TEST_F(QuadtrailCli, MalformedScriptRunsNothing) {
  auto file = scratch.path() / "bad.scn";
  std::ofstream(file) << "profile set coins int 5\nscene load\n";
  Result r = Run("--headless --data-dir " + Data() + " --script " + file.string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(file.string() + ":2: usage: scene load NAME"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Data()) / "profile.db"));
}

}  // namespace
