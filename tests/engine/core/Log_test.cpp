// The engine log: exact lines, marks, the queries tests read it with, and its sinks.
#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "support/ScratchFolder.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::LogLine;

// Tests the log from three sides: the lines it keeps in memory, the queries that read them from a
// mark on, and the sinks that receive a line as it is written. A mark is a position in the count
// of lines ever written, so it stays meaningful after old lines are dropped. The file tests read
// the file back while the log is still open, which means a line must have reached the file by the
// time the write returns. Each test makes its own Log, and those that need files work in a scratch
// folder.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Log, KeepsEveryLineExactlyWithItsLevel) {
  Log log;
  log.Info("Coins: 5");
  log.Error("  level7.json: no finish  ");
  // An empty text still counts as a line; it is neither skipped nor merged with another.
  log.Write(LogLevel::Info, "");
  const auto& lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "Coins: 5");
  EXPECT_EQ(lines[1].level, LogLevel::Error);
  EXPECT_EQ(lines[1].text, "  level7.json: no finish  ");
  EXPECT_EQ(lines[2].text, "");
}

TEST(Log, QueriesMatchWholeLinesSinceAMark) {
  Log log;
  log.Info("level 1 started");
  log.Info("coin");
  // Two lines lie before this mark, "level 1 started" and the first "coin"; the failure and the
  // second "coin" come after it.
  const Log::Mark mark = log.TakeMark();
  log.Error("level 1 failed");
  log.Info("coin");

  EXPECT_EQ(log.Count("coin"), 2u);
  EXPECT_EQ(log.Count("coin", mark), 1u);
  EXPECT_EQ(log.Count("coi"), 0u) << "a count matches whole lines";
  // A mark taken now has no lines after it, so nothing can match.
  EXPECT_EQ(log.Count("coin", log.TakeMark()), 0u);

  EXPECT_TRUE(log.ContainsError("level 1 failed"));
  EXPECT_FALSE(log.ContainsError("coin")) << "an info line is no error";
  EXPECT_FALSE(log.ContainsError("level 1"));

  EXPECT_TRUE(log.ContainsPrefix("level 1 "));
  // The only line with this prefix was written before the mark.
  EXPECT_FALSE(log.ContainsPrefix("level 1 s", mark));
  EXPECT_FALSE(log.ContainsPrefix("evel"));

  EXPECT_TRUE(log.ContainsInOrder({"level 1 started", "level 1 failed"})) << "other lines may come between";
  EXPECT_FALSE(log.ContainsInOrder({"level 1 failed", "level 1 started"}));
  EXPECT_TRUE(log.ContainsInOrder({"coin", "coin"}));
  EXPECT_FALSE(log.ContainsInOrder({"coin", "coin", "coin"})) << "each text needs a line of its own";
  EXPECT_FALSE(log.ContainsInOrder({"level 1 started", "level 1 failed"}, mark));
  EXPECT_TRUE(log.ContainsInOrder({"level 1 failed", "coin"}, mark));
}

// The log owns its sinks, so this one writes into a vector of the test's, which can be read
// without reaching into the log. The vector has to exist for as long as lines are written.
class Collect : public engine::LogSink {
 public:
  explicit Collect(std::vector<LogLine>& into) : into_(into) {}
  void Write(const LogLine& line) override { into_.push_back(line); }

 private:
  std::vector<LogLine>& into_;
};

TEST(Log, SinksGetEveryLineAsItIsWritten) {
  Log log;
  std::vector<LogLine> seen;
  log.Info("before the sink");
  log.AddSink(std::make_unique<Collect>(seen));
  log.Info("a");
  log.Error("b");
  // Two lines and not three: a sink gets no replay of what was logged before it was added.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "a");
  EXPECT_EQ(seen[1].level, LogLevel::Error);
  EXPECT_EQ(seen[1].text, "b");
}

TEST(Log, AFileSinkHoldsTheLastRunAndKeepsTheOneBefore) {
  test_support::ScratchFolder folder;
  const auto file = folder.path() / "quadtrail.log";
  // Each pass destroys its log before the next one opens the same file, as runs following each
  // other would. The second opening moves "first run" to the ".1" file, and the third replaces
  // that with "second run".
  for (const char* run : {"first run", "second run"}) {
    Log log;
    ASSERT_TRUE(log.AddFileSink(file, nullptr));
    log.Info(run);
  }
  Log log;
  std::string error;
  ASSERT_TRUE(log.AddFileSink(file, &error)) << error;
  log.Info("third run");
  log.Error("broken level");
  EXPECT_EQ(ReadFile(file), "[info] third run\n[error] broken level\n");
  EXPECT_EQ(ReadFile(folder.path() / "quadtrail.log.1"), "[info] second run\n");
}

TEST(Log, AFileSinkNeverFollowsALinkNorWritesToWhatIsNoFile) {
  test_support::ScratchFolder folder;
  const auto outside = folder.path() / "outside.txt";
  std::ofstream(outside) << "keep";
  std::filesystem::create_symlink(outside, folder.path() / "link.log");
  // This link's target does not exist, and a plain existence check follows links and would call
  // the path free. Opening it for writing could then create the target.
  std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "dangling.log");
  std::filesystem::create_directory(folder.path() / "folder.log");
  const struct {
    const char* name;
    std::string error;
  } cases[] = {{"link.log", "it is a symbolic link, which the log never follows"},
               {"dangling.log", "it is a symbolic link, which the log never follows"},
               {"folder.log", "it is not a regular file"},
               {"missing/quadtrail.log", "its folder does not exist"}};
  for (const auto& c : cases) {
    Log log;
    std::string error;
    EXPECT_FALSE(log.AddFileSink(folder.path() / c.name, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  EXPECT_EQ(ReadFile(outside), "keep");
  // Neither the target of the dangling link nor the missing folder may appear as a side effect of
  // a refused sink.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(Log, TheConsoleShowsLinesFromItsLeastLevelOn) {
  for (const bool verbose : {false, true}) {
    Log log;
    ::testing::internal::CaptureStderr();
    log.AddConsoleSink(verbose ? LogLevel::Info : LogLevel::Error);
    log.Info("checkpoint 3");
    log.Error("broken level");
    // Fetching the text also ends the capture, so it has to happen in each pass before the next
    // capture starts.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(verbose ? "[info] checkpoint 3\n" : "") + "[error] broken level\n");
    EXPECT_TRUE(log.Contains("checkpoint 3")) << "the log keeps every line whatever the console shows";
  }
}

TEST(Log, AFileSinkThatCannotOpenSaysWhyAndTheLogGoesOn) {
  test_support::ScratchFolder folder;
  // A regular file stands where the path needs a folder, so the sink cannot be opened. Only the
  // presence of a reason is checked, not its wording.
  const auto blocker = folder.path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  Log log;
  std::string error;
  EXPECT_FALSE(log.AddFileSink(blocker / "quadtrail.log", &error));
  EXPECT_FALSE(error.empty());
  log.Info("still logging");
  EXPECT_TRUE(log.Contains("still logging"));
}

TEST(Log, ControlCharactersInALineAreEscapedSoItStaysOneLineEverywhere) {
  test_support::ScratchFolder folder;
  const auto file = folder.path() / "quadtrail.log";
  Log log;
  ASSERT_TRUE(log.AddFileSink(file, nullptr));
  // The bell text is split into two literals because a hex escape takes every hex digit that
  // follows, and would swallow the "de" of "del". The text with a zero byte gives its length, 3 +
  // 1 + 3 = 7, since it would otherwise end at that byte. Bytes of 0x80 and above pass unchanged,
  // which keeps UTF-8 readable.
  const struct {
    std::string text, kept;
  } cases[] = {
      {"quads[0]: unknown key \"a\n[error] faked\"", "quads[0]: unknown key \"a\\n[error] faked\""},
      {"cr\rtab\tbell\x07"
       "del\x7f",
       "cr\\rtab\\tbell\\x07del\\x7f"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"plain \xc3\xa9 UTF-8 stays", "plain \xc3\xa9 UTF-8 stays"},
  };
  std::string expected;
  for (const auto& c : cases) {
    log.Error(c.text);
    // The kept line is already the escaped one, so queries must look for the escaped text.
    EXPECT_EQ(log.Lines().back().text, c.kept);
    expected += "[error] " + c.kept + "\n";
  }
  EXPECT_EQ(ReadFile(file), expected) << "the file gets the escaped line too";
}

TEST(Log, KeepsABoundedRingOutsideAHoldAndEveryLineSinceAHeldMark) {
  Log log;
  for (std::size_t i = 0; i < 3 * Log::kKeptLines; ++i) log.Info("line " + std::to_string(i));
  EXPECT_EQ(log.Lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.Lines().back().text, "line " + std::to_string(3 * Log::kKeptLines - 1));
  // With k for kKeptLines, 3k lines were written and the last k are kept: the first kept line is
  // number 2k, and the mark is 3k.
  EXPECT_EQ(log.FirstKept() + Log::kKeptLines, log.TakeMark()) << "marks count every line ever written";

  const Log::Mark mark = log.TakeMark();
  log.Hold(mark);
  log.Info("held");
  // Together with "held" this makes 2k + 1 lines after the mark, more than the ring alone would
  // keep.
  for (std::size_t i = 0; i < 2 * Log::kKeptLines; ++i) log.Info("after");
  EXPECT_TRUE(log.Contains("held", mark));
  EXPECT_EQ(log.Count("after", mark), 2 * Log::kKeptLines);
  EXPECT_FALSE(log.ContainsPrefix("line ", mark));

  // Ending the hold trims at once, without waiting for another write. "held" has 2k newer lines
  // behind it, so it goes.
  log.Hold(std::nullopt);
  EXPECT_EQ(log.Lines().size(), Log::kKeptLines) << "the ring comes back once the hold ends";
  EXPECT_FALSE(log.Contains("held", mark));
}

}  // namespace
