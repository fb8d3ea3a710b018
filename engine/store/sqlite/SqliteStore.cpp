// The key-value store on SQLite: every set is its own durable WAL commit; a bad file is moved aside.
#include "engine/store/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/EntryChecksum.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sqlite_store::kApplicationId;
using sqlite_store::kSchemaVersion;

// Exactly as SQLite keeps it in sqlite_schema, so a file with any other layout shows as not ours.
// SQLite writes the same text when the checksum column is added to a file of the first layout.
constexpr char kCreateTable[] =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL, checksum INTEGER) "
    "WITHOUT ROWID";
/// the layout of store version 1, whose entries had no checksum
constexpr int kUnsummedVersion = 1;
constexpr char kUnsummedTable[] =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

/// ms a set waits for another connection's write lock before it counts as failed
constexpr int kBusyTimeoutMs = 1000;

// Values of the type column. They live in players' files, so they are never renumbered.
constexpr int kIntType = 0;
constexpr int kFloatType = 1;

// SQLite would replay or delete a stale journal left next to the fresh file, so these travel
// with a file that is moved aside.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a kept statement when the call using it ends, so no read lock outlives the call.
class InUse {
 public:
  explicit InUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~InUse() { sqlite3_reset(statement_); }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  // An empty view may hold a null pointer, which SQLite would bind as NULL rather than "".
  sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

int Prepare(sqlite3* db, const char* sql, unsigned flags, Statement* out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  out->reset(raw);
  return rc;
}

// Runs SQL and hands each result row to ROW; returns SQLite's code for the first failure.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  Statement statement;
  int rc = Prepare(db, sql, 0, &statement);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// One entry's value, as the game set it or as the file holds it.
struct Entry {
  int type;
  double value;  // an int32 or a float, both exact in a double
};

std::uint64_t ValueBits(int type, double value) {
  return type == kIntType ? static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                          : BitCast<std::uint64_t>(value);
}

// Binds ?1..?4 of an entry row: key, type, value and its checksum.
bool BindEntry(sqlite3_stmt* statement, std::string_view key, int type, double value) {
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, type);
  const int rc = type == kIntType ? sqlite3_bind_int(statement, 3, static_cast<std::int32_t>(value))
                                  : sqlite3_bind_double(statement, 3, value);
  return rc == SQLITE_OK &&
         sqlite3_bind_int64(statement, 4, sqlite_store::EntryChecksum(key, type, ValueBits(type, value))) == SQLITE_OK;
}

// The entry in columns FIRST (type), FIRST+1 (value) and FIRST+2 (checksum) of STATEMENT's row,
// or none unless each column has the storage class it was written with and the checksum matches.
std::optional<Entry> CheckedEntry(sqlite3_stmt* statement, int first, std::string_view key) {
  if (sqlite3_column_type(statement, first) != SQLITE_INTEGER ||
      sqlite3_column_type(statement, first + 2) != SQLITE_INTEGER)
    return std::nullopt;
  const std::int64_t type = sqlite3_column_int64(statement, first);
  Entry entry{static_cast<int>(type), 0.0};
  if (type == kIntType) {
    const std::int64_t value = sqlite3_column_int64(statement, first + 1);
    if (sqlite3_column_type(statement, first + 1) != SQLITE_INTEGER || value < INT32_MIN || value > INT32_MAX)
      return std::nullopt;
    entry.value = static_cast<double>(value);
  } else if (type == kFloatType) {
    if (sqlite3_column_type(statement, first + 1) != SQLITE_FLOAT) return std::nullopt;
    entry.value = sqlite3_column_double(statement, first + 1);
  } else {
    return std::nullopt;
  }
  const std::int64_t sum = sqlite3_column_int64(statement, first + 2);
  if (sum != sqlite_store::EntryChecksum(key, entry.type, ValueBits(entry.type, entry.value))) return std::nullopt;
  return entry;
}

// What a player can do about a failed commit, in words for a notice on screen.
std::string FaultOf(int extended_code) {
  switch (extended_code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the profile";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return "the profile cannot be written";
    default: return "the disk cannot be written";
  }
}

class SqliteStore final : public KeyValueStore {
 public:
  SqliteStore(Db db, fs::path file, Log& log, Statement get, Statement set, Statement keys)
      : db_(std::move(db)),
        file_(std::move(file)),
        log_(log),
        get_(std::move(get)),
        set_(std::move(set)),
        keys_(std::move(keys)) {}

  std::int32_t GetInt(std::string_view key) const override {
    const std::optional<Pending> entry = Find(key);
    return entry && entry->type == kIntType ? static_cast<std::int32_t>(entry->value) : 0;
  }

  void SetInt(std::string_view key, std::int32_t value) override { Set(key, kIntType, value); }

  float GetFloat(std::string_view key) const override {
    const std::optional<Pending> entry = Find(key);
    return entry && entry->type == kFloatType ? static_cast<float>(entry->value) : 0.0f;
  }

  void SetFloat(std::string_view key, float value) override {
    if (std::isnan(value)) {
      log_.Error("Could not save profile key \"" + std::string(key) + "\" to " + file_.string() +
                 ": NaN is not a number it can hold.");
      return;
    }
    Set(key, kFloatType, static_cast<double>(value));
  }

  std::optional<Type> TypeOf(std::string_view key) const override {
    const std::optional<Pending> entry = Find(key);
    if (!entry) return std::nullopt;
    return entry->type == kFloatType ? Type::Float : Type::Int;
  }

  std::vector<std::string> Keys() const override {
    InUse use(keys_.get());
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(keys_.get())) == SQLITE_ROW) {
      std::string key = ColumnText(keys_.get(), 0);
      if (Checked(keys_.get(), 1, key)) keys.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE)
      log_.Error("Could not list the keys of profile database " + file_.string() + ": " + sqlite3_errmsg(db_.get()) +
                 ".");
    for (const auto& [key, value] : pending_)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }

 private:
  /// Sets not yet on the file (locked past the busy timeout, an I/O fault): the run reads them
  /// from here, and every later set writes them again with its own.
  using Pending = Entry;

  const Pending* FindPending(std::string_view key) const {
    auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : &it->second;
  }

  void Set(std::string_view key, int type, double value) {
    pending_.insert_or_assign(std::string(key), Pending{type, value});
    if (batchDepth_ > 0) {
      batchKeys_.emplace(key);
      return;
    }
    Commit({std::string(key)});
  }

  void BeginBatch() override { ++batchDepth_; }

  void EndBatch() override {
    if (--batchDepth_ > 0 || batchKeys_.empty()) return;
    Commit(std::exchange(batchKeys_, {}));
  }

  std::size_t SaveHeldBack() override {
    std::string why;
    if (!pending_.empty()) WritePending(why);
    return pending_.size();
  }

  std::optional<std::string> SaveFault() const override { return fault_; }

  void Commit(const std::set<std::string>& keys) {
    std::string why;
    if (WritePending(why)) return;
    std::string names;
    for (const std::string& key : keys) names += (names.empty() ? "\"" : ", \"") + key + "\"";
    if (keys.size() == 1)
      log_.Error("Could not save profile key " + names + " to " + file_.string() + ": " + why +
                 "; it is kept for this run and written again at the next set.");
    else
      log_.Error("Could not save profile keys " + names + " to " + file_.string() + ": " + why +
                 "; they are kept for this run and written again, all together, at the next set.");
  }

  // The new sets and every one still pending go in one transaction, so a lock costs one wait.
  bool WritePending(std::string& why) {
    const auto failed = [&](bool rollback) {
      why = sqlite3_errmsg(db_.get());
      fault_ = FaultOf(sqlite3_extended_errcode(db_.get()));
      if (rollback) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    };
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(false);
    for (const auto& [key, entry] : pending_)
      if (!Write(key, entry.type, entry.value)) return failed(true);
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed(true);
    pending_.clear();
    fault_.reset();
    return true;
  }

  bool Write(const std::string& key, int type, double value) {
    InUse use(set_.get());
    if (!BindEntry(set_.get(), key, type, value)) return false;
    damaged_.erase(key);
    return sqlite3_step(set_.get()) == SQLITE_DONE;
  }

  std::optional<Pending> Find(std::string_view key) const {
    if (const Pending* p = FindPending(key)) return *p;
    InUse use(get_.get());
    BindKey(get_.get(), key);
    const int rc = sqlite3_step(get_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(key);
    if (rc != SQLITE_ROW) return std::nullopt;
    return Checked(get_.get(), 0, key);
  }

  // The entry whose type, value and checksum are columns FIRST.. of STATEMENT's row, or none when
  // its checksum fails; that is said once per key and run, as the game may read a key every frame.
  std::optional<Pending> Checked(sqlite3_stmt* statement, int first, std::string_view key) const {
    std::optional<Pending> entry = CheckedEntry(statement, first, key);
    if (!entry && damaged_.emplace(key).second)
      log_.Error("Profile key \"" + std::string(key) + "\" in " + file_.string() +
                 " is damaged (its checksum does not match); it reads as absent until it is set again.");
    return entry;
  }

  void ReadFailed(std::string_view key) const {
    log_.Error("Could not read profile key \"" + std::string(key) + "\" from " + file_.string() + ": " +
               sqlite3_errmsg(db_.get()) + ".");
  }

  // Declared first so that the statements are finalized before the connection closes.
  Db db_;
  fs::path file_;
  Log& log_;
  Statement get_;
  Statement set_;
  Statement keys_;
  std::map<std::string, Pending, std::less<>> pending_;
  int batchDepth_ = 0;
  std::set<std::string> batchKeys_;  // set in the open batch, for the error line if it fails
  std::optional<std::string> fault_;
  mutable std::set<std::string, std::less<>> damaged_;  // keys whose damage has been logged
};

/// Unsummed: ours, in the layout before entries carried a checksum
enum class Verdict { Ours, Unsummed, Empty, Damaged, Failed };

struct Examination {
  Verdict verdict;
  std::string detail;  // why the file is damaged or could not be opened
  Db db;               // open unless the file was judged without SQLite
};

Examination Judged(Verdict verdict, std::string detail, Db db = nullptr) {
  return Examination{verdict, std::move(detail), std::move(db)};
}

// Only a file that has been read can be called damaged; anything else is a failure to open it.
// The statements are fixed, so a plain SQLITE_ERROR while reading comes from the file's own
// header (a schema format SQLite does not know: "unsupported file format"), never from us.
Examination FromSqliteError(Db db, int rc) {
  std::string why = sqlite3_errmsg(db.get());
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
  return Judged(damaged ? Verdict::Damaged : Verdict::Failed, std::move(why), std::move(db));
}

// A file without SQLite's magic is judged before SQLite is let near it.
std::optional<Examination> JudgeWithoutSqlite(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return std::nullopt;
  // Reading a pipe would block, and a folder must never be moved aside as a damaged file.
  if (!fs::is_regular_file(status)) return Judged(Verdict::Failed, "it is not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;  // SQLite will say why it cannot be opened
  static constexpr char kMagic[] = "SQLite format 3";
  char magic[sizeof kMagic] = {};
  in.read(magic, sizeof magic);
  if (in.gcount() == 0) return std::nullopt;  // SQLite makes a new database of an empty file
  if (in.gcount() < static_cast<std::streamsize>(sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
    return Judged(Verdict::Damaged, "file is not a database");
  return std::nullopt;
}

// integrity_check reports over several lines under a banner; the log line has to stay one line.
std::string OneLine(const std::string& report) {
  std::istringstream lines(report);
  std::string joined;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("*** in database")) continue;
    if (!joined.empty()) joined += "; ";
    joined += line;
  }
  return joined;
}

std::string Hex32(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

Examination Examine(const fs::path& file) {
  if (std::optional<Examination> judged = JudgeWithoutSqlite(file)) return std::move(*judged);

  sqlite3* raw = nullptr;
  const int open_rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (open_rc != SQLITE_OK) return Judged(Verdict::Failed, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(open_rc));
  // A second copy of the game, or a backup tool, holding the file is waited for as a set waits.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(raw, "main") == 1) return Judged(Verdict::Failed, "it is read-only");

  std::int32_t application_id = 0;
  std::int32_t version = 0;
  std::vector<std::string> schema;
  int rc = Query(raw, "PRAGMA application_id", [&](sqlite3_stmt* s) { application_id = sqlite3_column_int(s, 0); });
  if (rc == SQLITE_OK)
    rc = Query(raw, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
  if (rc == SQLITE_OK)
    rc = Query(raw, "SELECT sql FROM sqlite_schema", [&](sqlite3_stmt* s) { schema.push_back(ColumnText(s, 0)); });
  if (rc != SQLITE_OK) return FromSqliteError(std::move(db), rc);

  // Checked before the verdict "empty" too: a header that looks empty can hide damaged pages, on
  // which laying out the table fails at every start.
  std::string verdict;
  rc = Query(raw, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) { verdict = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return FromSqliteError(std::move(db), rc);
  if (verdict != "ok") return Judged(Verdict::Damaged, "integrity check failed: " + OneLine(verdict), std::move(db));

  if (application_id == 0 && version == 0 && schema.empty()) return Judged(Verdict::Empty, "", std::move(db));
  if (application_id != kApplicationId)
    return Judged(Verdict::Damaged, "not our store, application id " + Hex32(application_id), std::move(db));
  if (version != kSchemaVersion && version != kUnsummedVersion)
    return Judged(Verdict::Damaged,
                  "store version " + std::to_string(version) + ", this build reads " + std::to_string(kSchemaVersion),
                  std::move(db));
  if (schema != std::vector<std::string>{version == kSchemaVersion ? kCreateTable : kUnsummedTable})
    return Judged(Verdict::Damaged, "not our table layout", std::move(db));
  return Judged(version == kSchemaVersion ? Verdict::Ours : Verdict::Unsummed, "", std::move(db));
}

// A file of the layout before checksums gets the column and every entry its sum, in one
// transaction: its entries were never summed, so each is taken as it stands. On a failure WHY says
// what SQLite said, before the rollback clears it.
int AddChecksums(sqlite3* db, std::string* why) {
  int rc =
      sqlite3_exec(db, "BEGIN IMMEDIATE; ALTER TABLE entries ADD COLUMN checksum INTEGER", nullptr, nullptr, nullptr);
  Statement rows, sum;
  if (rc == SQLITE_OK) rc = Prepare(db, "SELECT key, type, value FROM entries", 0, &rows);
  if (rc == SQLITE_OK)
    rc = Prepare(db, "UPDATE entries SET type = ?2, value = ?3, checksum = ?4 WHERE key = ?1", 0, &sum);
  while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = ColumnText(rows.get(), 0);
    const int type = sqlite3_column_int(rows.get(), 1);
    const double value = type == kIntType ? static_cast<double>(sqlite3_column_int(rows.get(), 2))
                                          : sqlite3_column_double(rows.get(), 2);
    rc = BindEntry(sum.get(), key, type, value) && sqlite3_step(sum.get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    sqlite3_reset(sum.get());
  }
  if (rc == SQLITE_DONE)
    rc = sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT").c_str(), nullptr,
                      nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *why = std::string("its entries could not be given their checksums: ") + sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

// Makes the connection durable, lays out an empty file, and keeps the statements prepared.
std::unique_ptr<KeyValueStore> Start(Db db, Verdict verdict, const fs::path& file, Log& log, std::string* why) {
  sqlite3* raw = db.get();
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Another process holding the write lock (a second copy of the game, a backup tool) is waited for.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  std::string mode;
  int rc = Query(raw, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc == SQLITE_OK && mode != "wal") {
    *why = "it cannot keep a write-ahead log (journal mode stays " + mode + ")";
    return nullptr;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && verdict == Verdict::Empty) {
    const std::string layout = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                               "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + kCreateTable +
                               "; COMMIT;";
    rc = sqlite3_exec(raw, layout.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && verdict == Verdict::Unsummed && (rc = AddChecksums(raw, why)) != SQLITE_OK) return nullptr;
  Statement get, set, keys;
  if (rc == SQLITE_OK)
    rc = Prepare(raw, "SELECT type, value, checksum FROM entries WHERE key = ?1", SQLITE_PREPARE_PERSISTENT, &get);
  if (rc == SQLITE_OK)
    rc = Prepare(raw, "REPLACE INTO entries(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4)",
                 SQLITE_PREPARE_PERSISTENT, &set);
  if (rc == SQLITE_OK)
    rc = Prepare(raw, "SELECT key, type, value, checksum FROM entries ORDER BY key", SQLITE_PREPARE_PERSISTENT, &keys);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(raw);
    return nullptr;
  }
  return std::make_unique<SqliteStore>(std::move(db), file, log, std::move(get), std::move(set), std::move(keys));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.native() + std::string(suffix));
}

bool Present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Opening makes the file if it is missing, and reading a WAL-mode file makes -wal/-shm; noted first
// so that those can be removed again when the file is rejected or refused, leaving what was there.
std::vector<fs::path> AbsentBefore(const fs::path& file) {
  std::vector<fs::path> absent;
  if (!Present(file)) absent.push_back(file);
  for (const char* suffix : kSiblingSuffixes)
    if (!Present(WithSuffix(file, suffix))) absent.push_back(WithSuffix(file, suffix));
  return absent;
}

// A refused open leaves the folder as it found it: the file and journals SQLite made for the attempt
// go once the connection is closed. One holding data, or a -shm beside a -wal, is another
// program's by then and stays.
void RemoveWhatTheOpenMade(const fs::path& file, const std::vector<fs::path>& made) {
  std::error_code ec;
  for (const fs::path& sibling : made) {
    if (!Present(sibling)) continue;
    const bool unused = sibling.native().ends_with("-shm") ? !Present(WithSuffix(file, "-wal"))
                                                           : fs::file_size(sibling, ec) == 0 && !ec;
    if (unused) fs::remove(sibling, ec);
  }
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Two damaged files within one second must not land on the same name: rename would replace.
fs::path FreeAsidePath(const fs::path& file) {
  const std::string stem = file.native() + ".corrupt-" + UtcStamp();
  for (int n = 1;; ++n) {
    const fs::path candidate = n == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(n));
    bool taken = Present(candidate);
    for (const char* suffix : kSiblingSuffixes) taken = taken || Present(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

// A move cut short (a kill, a power cut) left journals aside without their main file: the name
// the main file still in place was going to. Never while FILE has a log of its own, which would
// replace theirs; a -shm is only an index that SQLite rebuilds.
std::optional<fs::path> InterruptedAside(const fs::path& file) {
  if (!Present(file) || Present(WithSuffix(file, "-wal")) || Present(WithSuffix(file, "-journal"))) return std::nullopt;
  const std::string prefix = file.filename().native() + ".corrupt-";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().native();
    if (!name.starts_with(prefix)) continue;
    for (const char* suffix : kSiblingSuffixes) {
      if (!name.ends_with(suffix)) continue;
      const fs::path main = entry.path().parent_path() / name.substr(0, name.size() - std::strlen(suffix));
      if (!Present(main)) return main;
    }
  }
  return std::nullopt;
}

// Siblings keep their suffix after the new name, so SQLite pairs them when the file is examined.
// They go first: a kill before the main file follows leaves it where the next start finds it and
// moves it after them (InterruptedAside), while a main file moved first would leave its -wal
// beside the fresh profile, where SQLite drops it.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* why) {
  std::error_code ec;
  for (const char* suffix : kSiblingSuffixes) {
    const fs::path sibling = WithSuffix(file, suffix);
    if (!Present(sibling)) continue;
    fs::rename(sibling, WithSuffix(aside, suffix), ec);
    if (ec) {
      *why = "moving " + sibling.string() + " failed: " + ec.message();
      return false;
    }
  }
  fs::rename(file, aside, ec);
  if (ec) *why = ec.message();
  return !ec;
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const fs::path& file, Log& log, std::string* error) {
  const auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return std::unique_ptr<KeyValueStore>();
  };
  try {
    const std::string name = file.string();
    // Judged damaged when the move began: examined alone, without the log that went first, it
    // could pass for a good file and leave its commits aside for ever.
    if (const std::optional<fs::path> aside = InterruptedAside(file)) {
      std::string why;
      if (!MoveAside(file, *aside, &why))
        return fail("Profile database " + name + " was being moved to " + aside->string() +
                    " when the game stopped, and could not be moved there now: " + why + ".");
      log.Error("Profile database " + name + " was being moved to " + aside->string() +
                " when the game stopped; moved it there and started an empty profile.");
    }
    const std::vector<fs::path> absent_before = AbsentBefore(file);
    // Called with every connection to the file closed.
    const auto refuse = [&](std::string text) {
      RemoveWhatTheOpenMade(file, absent_before);
      return fail(std::move(text));
    };
    std::error_code ec;
    const bool zero_bytes = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
    Examination found = Examine(file);
    std::string why;
    if (found.verdict == Verdict::Failed) {
      found.db.reset();
      return refuse("Cannot open profile database " + name + ": " + found.detail + ".");
    }
    if (found.verdict != Verdict::Damaged) {
      const Verdict verdict = found.verdict;
      std::unique_ptr<KeyValueStore> store = Start(std::move(found.db), verdict, file, log, &why);
      if (store) {
        // A file cut to nothing (a full disk, a sync tool) is nothing to move aside, but not silent.
        if (zero_bytes) log.Info("Profile database " + name + " was an empty file; a new profile was started in it.");
        return store;
      }
      // An old layout whose entries cannot be summed would be refused at every start: it is as
      // damaged as any, and goes aside with its entries as they were (the upgrade rolled back).
      if (verdict != Verdict::Unsummed) return refuse("Cannot open profile database " + name + ": " + why + ".");
      found.detail = why;
    }

    const std::string damaged = "Profile database " + name + " is damaged (" + found.detail + ")";
    found.db.reset();  // the file must be closed before it moves
    RemoveWhatTheOpenMade(file, absent_before);
    const fs::path aside = FreeAsidePath(file);
    if (!MoveAside(file, aside, &why))
      return fail(damaged + " and could not be moved to " + aside.string() + ": " + why + ".");

    Examination fresh = Examine(file);
    std::unique_ptr<KeyValueStore> store;
    if (fresh.verdict == Verdict::Empty)
      store = Start(std::move(fresh.db), Verdict::Empty, file, log, &why);
    else
      why = fresh.detail.empty() ? "another file took its place" : fresh.detail;
    fresh.db.reset();
    if (!store)
      return refuse(damaged + "; moved it to " + aside.string() + " but cannot start an empty profile: " + why + ".");
    log.Error(damaged + "; moved it to " + aside.string() + " and started an empty profile.");
    return store;
  } catch (const std::exception& e) {
    return fail("Cannot open profile database " + file.string() + ": " + e.what() + ".");
  }
}

}  // namespace engine
