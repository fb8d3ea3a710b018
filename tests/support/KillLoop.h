// What the SIGKILL loops share: a forked writer that reports each step and is killed however a round ends.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

/// Rounds of a kill loop: QUADTRAIL_KILL_ROUNDS, or FALLBACK for the normal suite.
inline int KillRounds(int fallback) {
  const char* rounds = std::getenv("QUADTRAIL_KILL_ROUNDS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : fallback;
}

/// SQLite's own verdict on FILE, read before a store may move a damaged file aside.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    verdict.clear();
    while (sqlite3_step(statement) == SQLITE_ROW)
      verdict += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return verdict;
}

/// A child process that runs LIFE, which writes one byte to its report pipe after each step it
/// has finished and never returns. The destructor kills it, so a failed assertion leaves no
/// writer behind.
class KilledChild {
 public:
  explicit KilledChild(const std::function<void(int report_fd)>& life) {
    int report[2];
    if (pipe(report) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(report[0]);
      life(report[1]);
      _exit(100);
    }
    close(report[1]);
    fd_ = report[0];
  }
  ~KilledChild() { Kill(); }
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  bool Started() const { return pid_ > 0; }
  /// Blocks until COUNT more steps have been reported; false if the child stopped first.
  bool AwaitSteps(int count) {
    for (int n = 0; n < count; ++n) {
      char byte;
      if (read(fd_, &byte, 1) != 1) return false;
    }
    return true;
  }
  /// SIGKILL, then the child's end; true when the kill is what ended it.
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(fd_);
    pid_ = 0;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace test_support
