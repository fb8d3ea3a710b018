// A script run by the binary as a user starts one: what reaches the terminal, and which files
// it takes as a script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means the command did not end by a normal exit, so it matches none of the
// codes the tests expect.
struct Result {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string and raises no error. Binary mode keeps the
// control bytes the tests compare exactly as they were written.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScriptBinary : public ::testing::Test {
 protected:
  /// The binary on SCRIPT, headless in a fresh data folder; a run that hangs is stopped after
  /// 20 s and reads as exit code 124.
  Result Run(const fs::path& script) {
    const fs::path out = scratch.path() / "out", err = scratch.path() / "err";
    // The single quotes keep the shell from acting on the script's name: the one in the first test
    // holds a semicolon, which would otherwise end the command there.
    const std::string cmd = std::string("timeout 20 ") + QUADTRAIL_BINARY + " --headless --data-dir '" +
                            (scratch.path() / "data").string() + "' --script '" + script.string() + "' >" +
                            out.string() + " 2>" + err.string();
    // The call returns once the run is over, so both output files are complete when they are read
    // below.
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before a
  // Run starts.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = scratch.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  test_support::ScratchFolder scratch;
};

/// The last line of TEXT, without its line break.
std::string LastLine(const std::string& text) {
  // For "a\nb\n" end is 3, the search back from index 2 finds the break at 1, and the result is
  // "b". Empty text gives an empty line, since end == 0 is kept from wrapping round below zero.
  const std::size_t end = text.ends_with('\n') ? text.size() - 1 : text.size();
  const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST_F(ScriptBinary, AFailureForgesNoLineReachesTheTerminalEscapedAndEndsTheRun) {
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows, so
  // "\x9b31m" in one piece would not be the byte 9b.
  const fs::path script = Write("ev\x1b]0;t\x07il.scn",
                                "log mark\n"
                                "expect log \"a\\n[error] injected \x1b[2J\x07 \xc2\x9b"
                                "31m \xe2\x80\xa8 \xff\"\n");
  const Result r = Run(script);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::string line = (scratch.path() / "ev\\x1b]0;t\\x07il.scn").string() +
                           ":2: expected log line \"a\\n[error] injected \\x1b[2J\\x07 \\u009b31m \\u2028 \\xff\", "
                           "found no line since the mark";
  EXPECT_EQ(LastLine(r.err), line) << "the run ends with the failure: " << r.err;
  EXPECT_NE(r.err.find("[error] " + line + "\n"), std::string::npos) << "and the log has it as an error: " << r.err;
  for (const char* forged : {"\n[error] injected", "\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xa8", "\xff"})
    EXPECT_EQ(r.err.find(forged), std::string::npos) << r.err;
  EXPECT_NE(Slurp(scratch.path() / "data" / "quadtrail.log").find("[error] " + line + "\n"), std::string::npos);
}

TEST_F(ScriptBinary, AScriptThatIsNotARegularFileIsOneErrorLine) {
  const fs::path folder = scratch.path() / "folder.scn";
  const fs::path fifo = scratch.path() / "fifo.scn";
  fs::create_directory(folder);
  // Opening a FIFO for reading blocks until a writer comes, so a binary that opened it before
  // looking at its kind would hang and give 124 here, not 2.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    fs::path script;
    std::string kind;
  } cases[] = {{folder, "a folder"}, {fifo, "a FIFO"}};
  for (const auto& c : cases) {
    const Result r = Run(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.kind << ": " << r.out << r.err;
    EXPECT_EQ(r.err, "quadtrail: error: cannot read script " + c.script.string() + ": it is " + c.kind +
                         ", not a regular file\n");
  }
}

}  // namespace
