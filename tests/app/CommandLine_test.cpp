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

// Runs the built executable through the shell as a separate process and judges it by its exit
// code, its two output streams and the files it leaves behind. Run sends both streams into the
// fixture's scratch folder and reads them back into a Result. Data names one folder that
// successive runs in a test share, so a later run meets the profile and log of an earlier one.
// LogFile shows the latest run, so it has to be read before the next Run. In these tests code 2 is
// a refused start and 1 a failed scenario.
struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

// A file that is missing or cannot be opened gives an empty string, not an exception, so a caller
// that must tell the two apart has to check for emptiness itself.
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
    // The shell parses the whole line, so ARGS may carry quotes and $(...) substitutions, and ENV
    // may be a wrapper command such as "timeout 20 " as well as assignments. ENV needs its
    // trailing space. Paths go in unquoted and must hold no spaces or shell characters.
    std::string cmd = env + binary + " " + args + " >" + (scratch.path() / "out").string() + " 2>" +
                      (scratch.path() / "err").string();
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, which has to be unpacked. The -1 for a process that did
    // not exit normally cannot be confused with a real exit code, which lies in 0..255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(scratch.path() / "out"), Slurp(scratch.path() / "err")};
  }
  std::string Data() const { return (scratch.path() / "data").string(); }
  std::string LogFile() const { return Slurp(scratch.path() / "data" / "quadtrail.log"); }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before a run can read it.
  std::filesystem::path Script(const std::string& name, const std::string& text) {
    const auto file = scratch.path() / name;
    std::ofstream(file) << text;
    return file;
  }
  /// The environment of a machine with no display: nothing for X11 or Wayland to reach, and no
  /// driver asked for, so SDL falls back to "offscreen" by itself.
  std::string NoDisplay() const {
    std::filesystem::create_directories(scratch.path() / "runtime");
    // env -u removes the variables altogether instead of setting them empty. The runtime folder
    // exists but is the test's own, so no Wayland socket of the host's session is found through
    // it.
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" +
           (scratch.path() / "runtime").string() + " ";
  }

  test_support::ScratchFolder scratch;
};

TEST_F(QuadtrailCli, BadCommandLinesGiveOneErrorLineAndCodeTwo) {
  // Not created here: the check after the loop needs it to be absent unless a run made it.
  const std::string missingFolder = (scratch.path() / "missing").string();
  const std::string cases[] = {
      "--bogus", "--frames x", "--frames -1", "--frame-time 0", "--seed abc", "--headless --frames 1 --scene Nowhere",
      "--headless --script /no/such/file.scn", "--window 800", "--window 100x100", "--window wide",
      "--screenshot shot.png", "--headless --frames 1 --screenshot shot.png",
      // a line break in a flag's value is escaped, not echoed as a second line
      "--headless --frames 1 --scene \"$(printf 'No\\nquadtrail: error: faked')\"",
      // nor are a terminal's controls passed through, in a flag's value or in an unknown flag
      "--frames \"$(printf 'x\\033[31m\\007')\"", "\"--bo$(printf '\\033')gus\"",
      // numbers that would be taken wrapped, capped or as no number at all
      "--headless --frames 1 --frame-time nan", "--headless --frames 1 --seconds nan",
      "--headless --frames 1 --seconds -nan", "--headless --frames 1 --seed -1",
      "--headless --frames 1 --seed 99999999999999999999", "--headless --frames 1 --seed 1.5",
      "--headless --frames 1 --window 4294967616x200", "--headless --frames 1 --window 800x-450",
      // the log's folder is never made for it
      "--headless --frames 1 --log " + missingFolder + "/quadtrail.log", "--headless --frames 1 --seed 1 --seed 2"};
  // A usable data folder is added to each case, so the flags in the case are what the program has
  // to object to.
  for (const std::string& args : cases) {
    // A number taken wrongly may make a run that never ends: that fails here instead of hanging.
    Result r = Run(args + " --data-dir " + Data(), "timeout 20 ");
    // timeout exits with 124 when it has to stop a program, so a run that hangs misses the
    // expected 2 as well.
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.err.starts_with("quadtrail: error: ")) << args << ": " << r.err;
    // Together with the prefix check this means stderr holds the error line and nothing else,
    // before or after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    // These are ESC and BEL, the bytes that printf makes from \033 and \007 in the cases above.
    // The doubled backslashes there leave the escapes for printf to expand, not the C++ compiler.
    EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << args << ": " << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(missingFolder)) << "the log's folder is not made";
}

TEST_F(QuadtrailCli, WithNoDisplayTheWindowRunBecomesTheHeadlessAutopilotAtRealTimeAndSaysSo) {
  // No driver that works at all, and SDL's silent fall-back to its offscreen driver, alike.
  for (const std::string& env : {std::string("SDL_VIDEODRIVER=no-such-driver "), NoDisplay()}) {
    Result r = Run("--frames 2 --data-dir " + Data() + " --window 800x450", env);
    EXPECT_EQ(r.exitCode, 0) << env << r.err;
    // Drops anything a library prints ahead of the program's own first message, so the prefix can
    // be tested at position 0.
    const std::string first = r.err.substr(r.err.find("quadtrail: "));
    EXPECT_TRUE(first.starts_with("quadtrail: no display for a window (")) << env << r.err;
    EXPECT_NE(first.find("; instead the headless autopilot plays at real time; it ends after 2 frames.\n"),
              std::string::npos)
        << env << r.err;
    EXPECT_EQ(LogFile().find("Window open"), std::string::npos) << env << "no invisible window is opened";
    EXPECT_NE(LogFile().find("[info] Autopilot on."), std::string::npos) << env;
  }
  // A driver asked for by name is what the user wants, offscreen included.
  Result asked = Run("--frames 2 --data-dir " + Data() + " --window 800x450",
                     "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ");
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
  // The fall-back also exits with 0, so the exit code cannot tell the two apart; the log line
  // proves that a window was really opened.
  EXPECT_NE(LogFile().find("[info] Window open at 800x450"), std::string::npos) << LogFile();
}

TEST_F(QuadtrailCli, TheFirstLineSaysHowTheRunEnds) {
  const auto script = Script("short.scn", "frames 2\n");
  // The cases cover a frame limit, two limits at once, no limit with the default and a chosen ad
  // delay, the autopilot's own ending, and a script.
  const struct {
    std::string args, line;
  } cases[] = {
      {"--headless --frames 3", "quadtrail: a headless run at full speed; it ends after 3 frames."},
      {"--headless --seconds 0.05 --frames 1000",
       "quadtrail: a headless run at full speed; it ends after 1000 frames or 0.05 s, whichever comes first."},
      {"--headless",
       "quadtrail: a headless run at full speed; it runs until stopped (Ctrl+C); full-screen ads close "
       "after 5 s."},
      {"--headless --ads auto-close=2 --scene MainMenu",
       "quadtrail: a headless run at full speed; it runs until stopped (Ctrl+C); full-screen ads close after 2 s."},
      {"--headless --real-time --autopilot",
       "quadtrail: the headless autopilot plays the game from launch at real time, levels 1 to 20 through the menus, "
       "and quits after its summary: about 18 minutes (quadtrail --headless --autopilot plays it at full speed, "
       "about 15 s; Ctrl+C stops it)."},
      {"--headless --script " + script.string(),
       "quadtrail: runs the script " + script.string() + "; the run ends with its result."},
  };
  for (const auto& c : cases) {
    // The runs that go on for ever are stopped once their first line is out.
    Result r = Run(c.args + " --data-dir " + Data(), "timeout 6 ");
    // The exit code is left unchecked because runs without a limit are ended by timeout. The
    // comparison is exact, so a change of wording in the program has to be made here too.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line) << c.args;
    // The log must open with the same sentence behind its level tag, so nothing may be logged
    // ahead of it.
    EXPECT_TRUE(LogFile().starts_with("[info] " + c.line + "\n")) << c.args;
  }
}

TEST_F(QuadtrailCli, AHeadlessRunWithoutAScriptClosesFullScreenAdsByItself) {
  // The launch scene shows the app-open ad by 9 s; closed after 5 s, the menu follows by 20 s.
  Result r = Run("--headless --seconds 20 --seed 1 --data-dir " + Data());
  // A failed run stops the test here, since its log would say nothing about ads.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(LogFile().find("App open ad full screen content closed."), std::string::npos) << LogFile();
  // --ads auto-close keeps the last word: the ad's events wait until it closes, 30 s after it opens.
  Run("--headless --seconds 20 --seed 1 --ads auto-close=30 --data-dir " + Data());
  EXPECT_EQ(LogFile().find("App open ad full screen content closed."), std::string::npos) << LogFile();
  // An ad opened by 9 s and held for 30 s closes by about 39 s: still open when the 20 s run ends,
  // closed well within 45 s.
  Run("--headless --seconds 45 --seed 1 --ads auto-close=30 --data-dir " + Data());
  EXPECT_NE(LogFile().find("App open ad full screen content closed."), std::string::npos) << LogFile();
}

TEST_F(QuadtrailCli, TheTerminalShowsErrorsAndTheLogFileEveryLine) {
  std::filesystem::create_directories(Data());
  // The damaged profile provokes an error line, giving the quiet run something that must reach the
  // terminal while its info lines must not.
  std::ofstream(std::filesystem::path(Data()) / "profile.db") << "never a database";
  // Twelve seconds reach past the ad's opening at 9 s at the latest, which the log check below
  // looks for.
  Result quiet = Run("--headless --seconds 12 --seed 1 --data-dir " + Data());
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
  EXPECT_NE(quiet.err.find("[error] "), std::string::npos) << "the damaged profile's line stays: " << quiet.err;
  // The info lines that were absent from stderr have to be in the file, so the terminal is
  // filtered and the log is not.
  EXPECT_NE(LogFile().find("[info] QuadTrail starts in scene \"Loading\" with seed 1."), std::string::npos);
  EXPECT_NE(LogFile().find("[info] App open ad full screen content opened."), std::string::npos);

  // The same run with --verbose must bring to the terminal the line that the quiet run kept to the
  // log.
  Result verbose = Run("--headless --seconds 12 --seed 1 --verbose --data-dir " + Data());
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("[info] QuadTrail starts in scene \"Loading\" with seed 1.\n"), std::string::npos)
      << verbose.err;
}

TEST_F(QuadtrailCli, ScreenshotAfterFramesWritesAPngOrFailsWithoutAWindow) {
  const std::string shot = (scratch.path() / "shot.png").string();
  // Mesa's driver leaves allocations the leak checker of a sanitizer build cannot name.
  Result r = Run("--frames 3 --screenshot " + shot + " --window 800x450 --data-dir " + Data(),
                 "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream png(shot, std::ios::binary);
  // Zero-filled, so a missing or short file fails the comparison instead of reading uninitialised
  // bytes.
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file starts with a non-ASCII byte followed by the letters PNG, so the comparison skips
  // the first byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  Result none = Run("--frames 3 --screenshot " + shot + " --data-dir " + Data(), "SDL_VIDEODRIVER=no-such-driver ");
  // Without a display a plain run falls back to the headless autopilot, but a screenshot needs a
  // window, so here the start is refused.
  EXPECT_EQ(none.exitCode, 2);
  // The sound's own start-up line may come first; the fault is the run's last line.
  EXPECT_NE(none.err.find("quadtrail: error: --screenshot: no display"), std::string::npos) << none.err;
  // The message closes with a bracket, and finding that at the very end shows that nothing was
  // printed after it.
  EXPECT_TRUE(none.err.ends_with(")\n")) << none.err;
}

TEST_F(QuadtrailCli, AutopilotFlagTurnsTheAutopilotOnForTheRunAndTakesNoValue) {
  Result on = Run("--headless --frames 2 --autopilot --data-dir " + Data());
  EXPECT_EQ(on.exitCode, 0) << on.err;
  EXPECT_NE(LogFile().find("Autopilot on."), std::string::npos) << LogFile();
  // The same data folder is used again without the flag, which shows that the autopilot setting is
  // not remembered from the run before.
  Result off = Run("--headless --frames 2 --data-dir " + Data());
  EXPECT_EQ(LogFile().find("Autopilot"), std::string::npos) << LogFile();
  Result value = Run("--headless --frames 2 --autopilot=fast --data-dir " + Data());
  EXPECT_EQ(value.exitCode, 2) << value.err;
  EXPECT_EQ(std::count(value.err.begin(), value.err.end(), '\n'), 1) << value.err;
  EXPECT_NE(Run("--help").out.find("--autopilot"), std::string::npos);
}

TEST_F(QuadtrailCli, UnusableDataFolderStopsBeforeAnySceneStarts) {
  // A regular file stands where a parent folder is needed, so creating "sub" beneath it fails
  // whatever rights the user has.
  std::ofstream(scratch.path() / "file") << "not a folder";
  Result r = Run("--headless --frames 1 --data-dir " + (scratch.path() / "file" / "sub").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot create data folder"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("QuadTrail starts"), std::string::npos) << "no scene may start";
}

TEST_F(QuadtrailCli, VersionNamesTheBuildsCommitAndHelpListsTheKeysAndTheLogFlag) {
  Result version = Run("--version");
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_TRUE(version.out.starts_with("quadtrail 0.")) << version.out;
  const auto commit = version.out.find("(commit ");
  ASSERT_NE(commit, std::string::npos) << version.out;
  // "(commit " is 8 characters long, so the hash starts 8 past the match and runs to the bracket.
  // With the match at 16 and the bracket at 36 its length is 36 - 16 - 8 = 12.
  const std::string hash = version.out.substr(commit + 8, version.out.find(')') - commit - 8);
  // "unknown" is accepted so that the test also passes on a build that has no commit to name;
  // otherwise exactly 12 lowercase hex digits are required.
  EXPECT_TRUE(hash == "unknown" ||
              (hash.size() == 12 && hash.find_first_not_of("0123456789abcdef") == std::string::npos))
      << hash;
  const std::string help = Run("--help").out;
  // Only the presence of each phrase is checked, so the help text can be laid out or reordered
  // freely as long as these words survive.
  for (const char* wanted :
       {"instead of the data folder's quadtrail.log", "--verbose", "--version", "W or Up arrow", "S or Down arrow",
        "A or Left arrow", "D or Right arrow", "handbrake", "headlights", "signal lights", "siren", "pause", "F11",
        "full screen", "F3", "F12", "screenshot", "Gamepad: the left stick or d-pad steers", "Start pause"})
    EXPECT_NE(help.find(wanted), std::string::npos) << wanted;
}

TEST_F(QuadtrailCli, ARefusedStartIsWrittenToTheLogToo) {
  // A folder takes the profile's name. Unlike a damaged file, which is moved aside so the game can
  // go on, this refuses the start; the call also creates the data folder around it.
  std::filesystem::create_directories(std::filesystem::path(Data()) / "profile.db");
  Result r = Run("--headless --frames 1 --data-dir " + Data());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  const std::string fault = "Cannot open profile database " + Data() + "/profile.db: it is not a regular file.";
  EXPECT_NE(r.err.find(fault), std::string::npos) << r.err;
  // The log must already be open when the profile is refused, or this line would reach only the
  // terminal.
  EXPECT_NE(LogFile().find("[error] " + fault + "\n"), std::string::npos) << LogFile();
}

TEST_F(QuadtrailCli, TheLogHoldsTheLastRunAndKeepsTheOneBeforeButNeverFollowsALink) {
  // The seeds serve as markers for the runs. Three are needed: 13 must be in the log, 12 in the
  // kept copy, and 11 gone from both.
  Run("--headless --frames 1 --seed 11 --data-dir " + Data());
  Run("--headless --frames 1 --seed 12 --data-dir " + Data());
  Run("--headless --frames 1 --seed 13 --data-dir " + Data());
  const auto folder = std::filesystem::path(Data());
  EXPECT_NE(LogFile().find("with seed 13."), std::string::npos);
  EXPECT_EQ(LogFile().find("with seed 12."), std::string::npos) << "the log is not appended across runs";
  EXPECT_NE(Slurp(folder / "quadtrail.log.1").find("with seed 12."), std::string::npos);
  EXPECT_EQ(Slurp(folder / "quadtrail.log.1").find("with seed 11."), std::string::npos) << "one run is kept";

  const auto outside = scratch.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  // The log of the third run has to go first, because create_symlink fails on a name that is
  // already taken.
  std::filesystem::remove(folder / "quadtrail.log");
  std::filesystem::create_symlink(outside, folder / "quadtrail.log");
  Result r = Run("--headless --frames 1 --data-dir " + Data());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "quadtrail: error: cannot write log file " + (folder / "quadtrail.log").string() +
                       ": it is a symbolic link, which the log never follows\n");
  // The unchanged text shows that the link's target was neither truncated nor appended to before
  // the refusal.
  EXPECT_EQ(Slurp(outside), "keep");
}

TEST_F(QuadtrailCli, TheBinaryFindsItsAssetsFromWhereItIsOrSaysWhereItLooked) {
  namespace fs = std::filesystem;
  const fs::path bin = scratch.path() / "prefix" / "bin";
  fs::create_directories(bin);
  // Only the executable is copied, so both folders it searches relative to itself are still
  // missing.
  fs::copy_file(QUADTRAIL_BINARY, bin / "quadtrail");
  const std::string moved = (bin / "quadtrail").string();
  Result bare = Run("--headless --frames 2 --data-dir " + Data(), "", moved);
  EXPECT_EQ(bare.exitCode, 2);
  // The message fixes the order of the search as well: the share folder of the prefix first, then
  // assets beside the binary.
  EXPECT_EQ(bare.err, "quadtrail: error: no assets folder for " + moved + "; looked in " +
                          (scratch.path() / "prefix/share/quadtrail/assets").string() + " and " +
                          (bin / "assets").string() + "\n");
  // This has to come before the second run, which is meant to succeed and use the same data
  // folder.
  EXPECT_FALSE(fs::exists(Data())) << "nothing is made before the assets are found";

  // The recursive copy creates the assets folder itself but not its parents, so those are made
  // first.
  fs::create_directories(scratch.path() / "prefix/share/quadtrail");
  fs::copy(std::string(QUADTRAIL_SOURCE_DIR) + "/assets", scratch.path() / "prefix/share/quadtrail/assets",
           fs::copy_options::recursive);
  Result installed = Run("--headless --frames 2 --scene demo --data-dir " + Data(), "", moved);
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(installed.err.find("error"), std::string::npos) << installed.err;
}

TEST_F(QuadtrailCli, AFullDiskStopsTheStartLeavesNoProbeAndTellsTheLogFile) {
  test_support::SmallTmpfs disk("size=64k");
  // Mounting needs rights that a test machine may not grant; the test is then skipped instead of
  // failing.
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  // Made before the disk is filled, so the fault comes from writing into the folder and not from
  // creating it.
  std::filesystem::create_directory(disk.path() / "data");
  disk.Fill();
  // The log lives on another file system, since one in the data folder would meet the same full
  // disk and could not record the fault.
  const auto logFile = scratch.path() / "elsewhere.log";
  Result r = Run("--headless --frames 1 --data-dir " + (disk.path() / "data").string() + " --log " + logFile.string());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  const std::string fault = "data folder " + (disk.path() / "data").string() + " is not writable";
  EXPECT_EQ(r.err, "quadtrail: error: " + fault + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(disk.path() / "data")) << "the write probe must not stay behind";
  // The whole file is compared, so the error must be its only line: the start stops before the
  // usual first line is logged.
  EXPECT_EQ(Slurp(logFile), "[error] " + fault + "\n");
}

TEST_F(QuadtrailCli, AReadOnlyFolderStopsTheStart) {
  // A read-only mount refuses writes even to root, which permission bits would not, so the test
  // holds whoever runs it.
  test_support::SmallTmpfs disk("size=64k,ro");
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  // The mount itself serves as the data folder, because no subfolder can be created on it.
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
    // The name is matched by its prefix, as the part after the dash is not known to the test.
    if (entry.path().filename().string().starts_with("profile.db.corrupt-")) {
      ++aside;
      EXPECT_EQ(Slurp(entry.path()), garbage) << "the damaged file is kept byte for byte";
      EXPECT_NE(r.err.find(entry.path().string()), std::string::npos) << "the error line names the new path";
    }
  }
  // Exactly one copy: none would mean the player's file was lost, and more would mean it was set
  // aside repeatedly.
  EXPECT_EQ(aside, 1);
}

TEST_F(QuadtrailCli, ScenarioWithOneWrongExpectationFailsNamingItsLine) {
  const std::string source = QUADTRAIL_SOURCE_DIR;
  std::string text = Slurp(std::filesystem::path(source) / "tests/scenarios/engine/test-bench.scn");
  // Slurp gives an empty string for a missing file, so this stops the test at the real cause if
  // the scenario has moved.
  ASSERT_FALSE(text.empty());
  // The unchanged scenario must pass first; only then can the failure below be put down to the one
  // edited line.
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
  // Clears the profile saved by the passing run, so the second run starts from the same state as
  // the first.
  std::filesystem::remove_all(Data());
  Result bad = Run("--headless --data-dir " + Data() + " --script " + file.string());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find(file.string() + ":" + std::to_string(line) + ": expected profile \"BenchRings\" 8, found 7"),
            std::string::npos)
      << bad.err;
}

TEST_F(QuadtrailCli, AScriptsHashBangLineAppliesAsIfGivenOnTheCommandLineWhichHasTheLastWord) {
  // The single quotes keep the ads value, which contains a space, together as one argument, as a
  // shell would.
  const auto script =
      Script("bench.scn", "#! --scene TestBench --seed 5 --ads 'fill=1, latency=2'\nscene expect TestBench\n");
  Result alone = Run("--headless --data-dir " + Data() + " --script " + script.string());
  EXPECT_EQ(alone.exitCode, 0) << alone.err << alone.out;
  EXPECT_NE(LogFile().find("starts in scene \"TestBench\" with seed 5."), std::string::npos) << LogFile();
  // The runners that pass the line's arguments themselves as well keep working.
  Result both = Run("--headless --data-dir " + Data() + " --script " + script.string() + " --scene TestBench --seed 7");
  EXPECT_EQ(both.exitCode, 0) << both.err << both.out;
  // Seed 7 replaces the script's 5. Giving --seed twice on the command line is an error, but a
  // flag in the script and again on the command line is not.
  EXPECT_NE(LogFile().find("starts in scene \"TestBench\" with seed 7."), std::string::npos) << LogFile();
  Result other = Run("--headless --data-dir " + Data() + " --script " + script.string() + " --scene MainMenu");
  // The run starts in MainMenu, so the script's own "scene expect TestBench" fails; that is code
  // 1, a failed scenario, not a refused start.
  EXPECT_EQ(other.exitCode, 1) << "the command line's scene wins: " << other.err;

  const struct {
    std::string line, error;
  } bad[] = {
      {"#! --frames x", ":1: --frames: \"x\" is not a number"},
      {"#! --scene 'Test Bench", ":1: unclosed ' in the \"#!\" line"},
      {"#! --script other.scn", ":1: the \"#!\" line cannot give --script"},
  };
  for (const auto& c : bad) {
    // The line after the faulty one is valid, so the error can only come from the first, which is
    // why each expected text begins with ":1:".
    const auto file = Script("bad.scn", c.line + "\nframes 1\n");
    Result r = Run("--headless --data-dir " + Data() + " --script " + file.string());
    EXPECT_EQ(r.exitCode, 2) << c.line;
    EXPECT_TRUE(r.err.starts_with("quadtrail: error: " + file.string() + c.error)) << c.line << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.line << ": " << r.err;
  }
}

TEST_F(QuadtrailCli, MalformedScriptRunsNothing) {
  auto file = scratch.path() / "bad.scn";
  // The first line is valid and would write to the profile; the second lacks its scene name.
  std::ofstream(file) << "profile set coins int 5\nscene load\n";
  Result r = Run("--headless --data-dir " + Data() + " --script " + file.string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(file.string() + ":2: usage: scene load NAME"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Data()) / "profile.db"));
}

}  // namespace
