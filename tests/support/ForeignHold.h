// Another program's connection to a profile file, holding a lock on it until released.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace test_support {

class ForeignHold {
 public:
  /// "BEGIN IMMEDIATE": the write lock a second copy of the game would take.
  static constexpr const char* kWriteLock = "BEGIN IMMEDIATE";
  /// Exclusive locking mode, as a backup tool may hold a file: nobody else can even read it.
  static constexpr const char* kExclusive = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;";

  ForeignHold(const std::filesystem::path& file, const char* take) {
    sqlite3_open(file.c_str(), &db_);
    EXPECT_EQ(sqlite3_exec(db_, take, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~ForeignHold() { Release(); }
  ForeignHold(const ForeignHold&) = delete;
  ForeignHold& operator=(const ForeignHold&) = delete;
  /// Closes the connection, and with it every lock it held.
  void Release() {
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace test_support
