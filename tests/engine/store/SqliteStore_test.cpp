// The SQLite store against real files: typing, hostile keys, damaged files, unopenable places, SIGKILL.
#include "engine/store/sqlite/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/ForeignHold.h"
#include "support/KillLoop.h"
#include "support/ScratchFolder.h"
#include "support/SmallTmpfs.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Where SQLite keeps these in the 100-byte file header.
constexpr std::streamoff kUserVersionOffset = 60;
constexpr std::streamoff kApplicationIdOffset = 68;
// SQLite knows the schema formats 1 to 4, so a larger number here makes it refuse the file.
constexpr std::streamoff kSchemaFormatOffset = 44;

// Returns an empty string when the file cannot be opened, so comparing the result with bytes known
// to be there also catches a file that has gone.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary and closes at the end of the
// statement, so the bytes are there for the next open.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The names in FOLDER, for checking that nothing was left behind.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The same size and seed give the same bytes on every run. Seed 1 starts with 10, 141, 16, and two
// neighbouring seeds differ by 7 at every position, so files made from them cannot be mistaken for
// each other.
std::string GarbageBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + 3) & 0xff);
  return bytes;
}

// Writes four bytes in place, highest first as SQLite's header has them: 0x12345678 becomes 12 34
// 56 78. Opening for both reading and writing keeps the rest of the file, which opening for output
// alone would cut off.
void PatchBigEndian32(const fs::path& file, std::streamoff offset, std::uint32_t value) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  io.seekp(offset);
  io.write(bytes, sizeof bytes);
}

// Same-length text swap inside the file, which keeps every SQLite record well formed.
void ReplaceText(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = ReadBytes(file);
  // The search goes on from the start of the replacement, so TO must not contain FROM or the loop
  // would not end. The equal length of the two, as with "entries" and "potions", keeps the lengths
  // stored in the records true.
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
    bytes.replace(at, from.size(), to);
  WriteBytes(file, bytes);
}

// A real store file of ours, closed so that all of it is in the main file.
void WriteStoreFile(const fs::path& file, int keys) {
  // A log of its own, so writing the file adds nothing to the log that a test looks through.
  engine::Log log;
  std::string error;
  std::unique_ptr<KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
  ASSERT_TRUE(store) << error;
  // A key has at least 31 characters, so 300 of them take over 9000 bytes and spread past the
  // first two pages of 4096. The cases that damage the bytes from 4096 on rely on this.
  for (int i = 0; i < keys; ++i) store->SetInt("key-" + std::to_string(i) + "-padded-so-rows-fill-pages", i);
  // Closing merges the write-ahead log into the main file. The callers go on to patch that file
  // alone, and pages left in a log would take the place of the patched ones.
  store.reset();
  ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "the store left its log unmerged";
}

// The file does not exist until a test writes or opens it. The log is shared by all the stores a
// test opens, so tests take a mark before the step whose errors they want to count.
class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Open() {
    std::string error;
    std::unique_ptr<KeyValueStore> store = engine::OpenSqliteStore(file_, log_, &error);
    // An ASSERT can only be used in a function that returns void, so this records the failure and
    // hands back the null pointer for the caller to assert on.
    EXPECT_TRUE(store) << error;
    return store;
  }

  std::vector<std::string> ErrorsSince(engine::Log::Mark mark) const {
    std::vector<std::string> errors;
    // A mark serves as an index into the lines, so 0 stands for everything logged since the test
    // began.
    for (std::size_t i = mark; i < log_.Lines().size(); ++i)
      if (log_.Lines()[i].level == engine::LogLevel::Error) errors.push_back(log_.Lines()[i].text);
    return errors;
  }

  // The moved-aside copies of file_, without their -wal/-shm/-journal companions.
  std::vector<fs::path> Asides() const {
    const std::string prefix = file_.filename().string() + ".corrupt-";
    std::vector<fs::path> asides;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
      const std::string name = entry.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with(prefix) && !companion) asides.push_back(entry.path());
    }
    // A directory is listed in no fixed order, and sorting lets two results be compared directly.
    std::sort(asides.begin(), asides.end());
    return asides;
  }

  test_support::ScratchFolder folder_;
  fs::path file_ = folder_.path() / "profile.db";
  engine::Log log_;
};

TEST_F(SqliteStoreTest, AbsentKeysReadZeroAndAStoredZeroIsNotAbsent) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetFloat("coins"), 0.0f);
  // GetInt answers 0 for a missing key as well as for a stored 0, so only TypeOf and Keys can tell
  // the two apart.
  EXPECT_EQ(store->TypeOf("coins"), std::nullopt);
  EXPECT_TRUE(store->Keys().empty());

  store->SetInt("coins", 0);
  EXPECT_EQ(store->TypeOf("coins"), KeyValueStore::Type::Int);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
}

TEST_F(SqliteStoreTest, ValuesRoundTripExactlyAndSurviveReopening) {
  const std::int32_t ints[] = {
      std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1, -1, 0, 1,
      std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f,
                          -0.1f,
                          1.0f / 3.0f,
                          0.0f,
                          -0.0f,
                          16777215.0f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const auto int_key = [](std::size_t i) { return "int-" + std::to_string(i); };
  const auto float_key = [](std::size_t i) { return "float-" + std::to_string(i); };
  const auto expect_all = [&](const KeyValueStore& store) {
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt(int_key(i)), ints[i]);
    // Compares bit patterns, because -0.0 == 0.0 would hide a lost sign. The smallest denormal and
    // the infinities have to come back bit for bit too.
    for (std::size_t i = 0; i < std::size(floats); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(float_key(i))), std::bit_cast<std::uint32_t>(floats[i]))
          << "float " << floats[i];
  };
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < std::size(ints); ++i) store->SetInt(int_key(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) store->SetFloat(float_key(i), floats[i]);
    expect_all(*store);
  }
  // The first store was closed at the end of its block, so these values come from the file and not
  // from anything the first store held in memory.
  std::unique_ptr<KeyValueStore> reopened = Open();
  ASSERT_TRUE(reopened);
  expect_all(*reopened);
}

TEST_F(SqliteStoreTest, ASetOfTheOtherTypeReplacesTheValue) {
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    store->SetInt("volume", 42);
    store->SetFloat("volume", 2.5f);
    EXPECT_EQ(store->GetFloat("volume"), 2.5f);
    // A read of the other type gives 0 and does not convert: the stored 2.5 is not read as 2.
    EXPECT_EQ(store->GetInt("volume"), 0);
    EXPECT_EQ(store->TypeOf("volume"), KeyValueStore::Type::Float);

    store->SetInt("volume", -3);
    EXPECT_EQ(store->GetInt("volume"), -3);
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
  }
  std::unique_ptr<KeyValueStore> reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->TypeOf("volume"), KeyValueStore::Type::Int);
  EXPECT_EQ(reopened->GetInt("volume"), -3);
  // Changing the type replaces the entry, so the key is listed once and not once per type.
  EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"volume"});
}

TEST_F(SqliteStoreTest, KeysAreDataNeverSql) {
  const std::vector<std::string> keys = {"a'; DROP TABLE x; --",
                                         "x'); DROP TABLE entries; --",
                                         "\"double\" and 'single'",
                                         "back\\slash",
                                         "%s%n",
                                         "ключ",
                                         "🏍 quad",
                                         "coins",
                                         "Coins",
                                         ""};
  std::map<std::string, std::int32_t> expected = {{"guard", 99}};
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    // The witness for the keys below: if one of them ran as SQL and dropped the table, this entry
    // would be gone.
    store->SetInt("guard", 99);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // The empty key goes in as a default view, whose data pointer is null.
      store->SetInt(keys[i].empty() ? std::string_view() : std::string_view(keys[i]), static_cast<std::int32_t>(i + 1));
      // The values start at 1, so a key that was lost, and so reads 0, cannot pass for a stored
      // one.
      expected[keys[i]] = static_cast<std::int32_t>(i + 1);
    }
  }
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  std::vector<std::string> sorted_keys;
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(store->GetInt(key), value) << "key " << key;
    sorted_keys.push_back(key);
  }
  // std::map goes through its keys in byte order, so Keys() must too: the empty key first, and
  // "Coins" before "coins".
  EXPECT_EQ(store->Keys(), sorted_keys);
}

TEST_F(SqliteStoreTest, FailedSetKeepsTheOldValueAndNamesKeyAndFile) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  store->SetFloat("BkMusic", 0.5f);
  const engine::Log::Mark mark = log_.TakeMark();
  store->SetFloat("BkMusic", std::numeric_limits<float>::quiet_NaN());  // SQLite cannot hold NaN

  const std::vector<std::string> errors = ErrorsSince(mark);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("Could not save profile key \"BkMusic\" to " + file_.string() + ": "));
  // A value that SQLite cannot take is dropped and the old one stays, unlike a set that fails on a
  // lock or a full disk, where the new value is kept and written later. The next set of the key
  // works as usual.
  EXPECT_EQ(store->GetFloat("BkMusic"), 0.5f);
  store->SetFloat("BkMusic", 0.25f);
  EXPECT_EQ(store->GetFloat("BkMusic"), 0.25f);
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStoreWithOneInfoLineAndNoFileBecomesOneSilently) {
  WriteBytes(file_, "");
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coins", 7);
    EXPECT_EQ(store->GetInt("coins"), 7);
  }
  // Counts the whole log, not only errors, so an extra line of any level would fail the test.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log_.Lines()[0].text,
            "Profile database " + file_.string() + " was an empty file; a new profile was started in it.");
  EXPECT_TRUE(Asides().empty());

  // The store is a temporary that closes within this statement, so the file can be removed on the
  // next line and the open after that starts from nothing.
  ASSERT_TRUE(Open()) << "a file that holds a profile now";
  fs::remove(file_);
  ASSERT_TRUE(Open()) << "a first run";
  EXPECT_EQ(log_.Lines().size(), 1u);
}

struct Damage {
  const char* name;
  // Builds the damaged file at the given path, where no file exists yet.
  void (*make)(const fs::path& file);
  const char* reason;  // how the error line starts to explain it
};

// The cases are caught at different depths: a header that SQLite refuses, pages whose damage only
// the integrity check finds, and sound databases that belong to another program or a newer layout.
// All of them must end the same way, with the file moved aside.
const Damage kDamages[] = {
    {"Garbage", [](const fs::path& file) { WriteBytes(file, GarbageBytes(5000, 1)); }, "file is not a database"},
    {"MagicThenGarbage",
     [](const fs::path& file) { WriteBytes(file, std::string("SQLite format 3", 16) + GarbageBytes(1000, 2)); },
     "file is not a database"},
    {"Truncated",
     [](const fs::path& file) {
       WriteStoreFile(file, 300);
       // Half the size plus 100 bytes ends in the middle of a page, while the header at the start
       // is whole and still describes the longer file.
       fs::resize_file(file, fs::file_size(file) / 2 + 100);
     },
     "database disk image is malformed"},
    {"UnknownSchemaFormat",  // found by the profile fuzzer: once refused at every start
     [](const fs::path& file) {
       WriteStoreFile(file, 3);
       PatchBigEndian32(file, kSchemaFormatOffset, 0x5351);
     },
     "unsupported file format"},
    {"FlippedBytes",
     [](const fs::path& file) {
       WriteStoreFile(file, 300);
       std::string bytes = ReadBytes(file);
       // Inverts the first 12 bytes from offset 4096, where the second page of a file with
       // 4096-byte pages has its header. The first page stays whole, so the damage shows only when
       // the integrity check gets that far.
       for (std::size_t i = 4096; i < 4096 + 12; ++i) bytes[i] = static_cast<char>(~bytes[i]);
       WriteBytes(file, bytes);
     },
     "integrity check failed: "},
    {"ScribbledPage",
     [](const fs::path& file) {
       WriteStoreFile(file, 300);
       std::string bytes = ReadBytes(file);
       // Replaces exactly 4096 bytes with 4096 others, so the file keeps its length and the rest
       // of its pages.
       bytes.replace(4096, 4096, GarbageBytes(4096, 3));
       WriteBytes(file, bytes);
     },
     "integrity check failed: "},
    {"EmptyHeaderOverDamagedPages",  // found by the profile fuzzer: once refused at every start
     [](const fs::path& file) {
       // copy_file throws if the target exists, which holds here because the fixture's folder
       // starts empty.
       fs::copy_file(fs::path(QUADTRAIL_FUZZ_DIR) / "crashes/profile/empty-header-with-pages.db", file);
     },
     "integrity check failed: "},
    {"OtherApplication",
     [](const fs::path& file) {
       WriteStoreFile(file, 3);
       PatchBigEndian32(file, kApplicationIdOffset, 0x12345678);
     },
     "not our store, application id 0x12345678"},
    {"OtherProgramsTablesWithoutId",
     [](const fs::path& file) {
       WriteStoreFile(file, 3);
       // Renames the table inside the stored schema text, and the two patches then clear the id
       // and the version to 0, the values of a database that never set them. Nothing marks the
       // file as ours any more.
       ReplaceText(file, "entries", "potions");
       PatchBigEndian32(file, kApplicationIdOffset, 0);
       PatchBigEndian32(file, kUserVersionOffset, 0);
     },
     "not our store, application id 0x00000000"},
    {"OurIdOtherTables",
     [](const fs::path& file) {
       WriteStoreFile(file, 3);
       // The application id is left as it was, so only the look at the tables can tell that this
       // is not our layout.
       ReplaceText(file, "entries", "potions");
     },
     "not our table layout"},
    {"NewerVersion",
     [](const fs::path& file) {
       WriteStoreFile(file, 3);
       // One above the current version. The expected text spells the numbers out as 3 and 2, so
       // raising kSchemaVersion means changing that text as well.
       PatchBigEndian32(file, kUserVersionOffset, engine::sqlite_store::kSchemaVersion + 1);
     },
     "store version 3, this build reads 2"},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideUntouchedAndAnEmptyStoreTakesItsPlace) {
  GetParam().make(file_);
  // An ASSERT that fails inside a helper only leaves the helper, so the test has to ask whether
  // one did before it goes on with a half-made file.
  ASSERT_FALSE(HasFatalFailure());
  // Taken before the store sees the file and compared with the moved copy later, so looking for
  // damage must not change a single byte.
  const std::string original = ReadBytes(file_);
  const engine::Log::Mark mark = log_.TakeMark();
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("coins", 5);
  }
  const std::vector<fs::path> asides = Asides();
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_THAT(asides[0].filename().string(), ::testing::MatchesRegex(R"(profile\.db\.corrupt-[0-9]{8}T[0-9]{6}Z)"));
  EXPECT_EQ(ReadBytes(asides[0]), original);
  // These cases had no journals to begin with, so one beside the moved copy could only come from
  // the store's own look at the file.
  for (const char* companion : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(asides[0].string() + companion)) << "the open left its own " << companion << " behind";

  const std::vector<std::string> errors = ErrorsSince(mark);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
  EXPECT_THAT(errors[0], StartsWith("Profile database " + file_.string() + " is damaged (" + GetParam().reason));
  EXPECT_THAT(errors[0],
              ::testing::EndsWith("); moved it to " + asides[0].string() + " and started an empty profile."));

  // The next start must find the new store in order: the value is there, no error is logged and
  // nothing more is moved aside.
  const engine::Log::Mark reopened_mark = log_.TakeMark();
  std::unique_ptr<KeyValueStore> reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("coins"), 5);
  EXPECT_TRUE(ErrorsSince(reopened_mark).empty());
  EXPECT_EQ(Asides(), asides);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A profile as the game leaves it, closed so that all of it is in the main file.
void WriteProfile(const fs::path& file) {
  engine::Log log;
  std::string error;
  std::unique_ptr<KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
  ASSERT_TRUE(store) << error;
  // 14500 is 0x38A4 and takes two bytes in the file, which the bit-flip tests below count on.
  store->SetInt("coins", 14500);
  store->SetInt("quad2", 1);
  store->SetInt("LevelNumber", 7);
  store->SetFloat("BkMusic", 0.25f);
}

/// Where the entry of KEY starts in FILE: its key text, once and only once in the file.
std::size_t EntryAt(const fs::path& file, const std::string& key) {
  const std::string bytes = ReadBytes(file);
  const std::size_t at = bytes.find(key);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.find(key, at + 1), std::string::npos) << key << " is in the file twice";
  return at;
}

TEST_F(SqliteStoreTest, AFlippedBitInAnEntryReadsAsAbsentWithOneLineNamingItsKey) {
  WriteProfile(file_);
  ASSERT_FALSE(HasFatalFailure());
  std::string bytes = ReadBytes(file_);
  // "coins" has five letters, so five bytes on from its start lies the 0x38 of 0x38A4. Flipping
  // 0x04 makes it 0x3C, and without a checksum the entry would read as 15524.
  bytes[EntryAt(file_, "coins") + 5] ^= 0x04;  // the first byte of the value 14500
  WriteBytes(file_, bytes);
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(Asides().empty()) << "one damaged entry does not cost the rest of the profile";
    // Reads the damaged key several times, since the check further down allows a single error line
    // for all of these reads and the opening together.
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(store->GetInt("coins"), 0);
      EXPECT_EQ(store->TypeOf("coins"), std::nullopt);
    }
    // The damaged key is left out here too, so Keys, GetInt and TypeOf agree that it is absent.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"BkMusic", "LevelNumber", "quad2"}));
    EXPECT_EQ(store->GetInt("quad2"), 1);
    EXPECT_EQ(store->GetInt("LevelNumber"), 7);
    EXPECT_EQ(store->GetFloat("BkMusic"), 0.25f);
    EXPECT_EQ(ErrorsSince(0),
              std::vector<std::string>{"Profile key \"coins\" in " + file_.string() +
                                       " is damaged (its checksum does not match); it reads as absent until it is "
                                       "set again."});
    // A set writes the entry anew with a matching checksum, so the next open has nothing to report
    // about it.
    store->SetInt("coins", 500);
  }
  const engine::Log::Mark mark = log_.TakeMark();
  std::unique_ptr<KeyValueStore> reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("coins"), 500);
  EXPECT_TRUE(ErrorsSince(mark).empty());
}

// Every single-bit flip across one entry, key to checksum: the file is moved aside whole, or each
// value reads as it was written or as absent, never as another value.
TEST_F(SqliteStoreTest, NoSingleBitFlipInAnEntryIsReadAsOtherData) {
  WriteProfile(file_);
  ASSERT_FALSE(HasFatalFailure());
  const std::string original = ReadBytes(file_);
  const std::size_t at = EntryAt(file_, "coins");
  // Starts four bytes before the key text, then takes its 5 letters, the 2 bytes of 14500 and the
  // 9 bytes after them. That is 20 bytes of 8 bits, so 160 damaged files are opened.
  for (std::size_t byte = at - 4; byte < at + 5 + 2 + 9; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
      // Clears out the last round's files. A copy moved aside earlier would otherwise make this
      // round look as if its own file had been moved, and the checks below would be skipped.
      for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
      std::string bytes = original;
      bytes[byte] = static_cast<char>(bytes[byte] ^ (1 << bit));
      WriteBytes(file_, bytes);
      std::unique_ptr<KeyValueStore> store = Open();
      ASSERT_TRUE(store);
      // The file was set aside whole and the store is a new, empty one, so there are no values to
      // compare.
      if (!Asides().empty()) continue;
      const std::int32_t coins = store->GetInt("coins");
      // 0 is allowed because an entry whose checksum or key no longer fits reads as absent.
      EXPECT_TRUE(coins == 14500 || coins == 0) << coins;
      EXPECT_EQ(store->GetInt("quad2"), 1);
      EXPECT_EQ(store->GetInt("LevelNumber"), 7);
      EXPECT_EQ(store->GetFloat("BkMusic"), 0.25f);
      // A flip can hit the key itself: the last letter of "coins" is one bit away from "r". Such
      // an entry must not turn up under the name "coinr".
      for (const std::string& key : store->Keys())
        EXPECT_TRUE(key == "coins" || key == "quad2" || key == "LevelNumber" || key == "BkMusic") << key;
    }
  }
}

TEST_F(SqliteStoreTest, AFileOfTheLayoutBeforeChecksumsIsReadAndGivenThem) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // The table is made with plain SQLite calls, as version 1 and without checksums. Type 0 marks
    // an integer and type 1 a float, as the reads below confirm.
    const std::string layout =
        "PRAGMA journal_mode=WAL; PRAGMA application_id=" + std::to_string(engine::sqlite_store::kApplicationId) +
        "; PRAGMA user_version=1; CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT "
        "NULL) WITHOUT ROWID; INSERT INTO entries VALUES('coins', 0, 14500), ('quad2', 0, 1), ('BkMusic', 1, 0.25);";
    EXPECT_EQ(sqlite3_exec(db, layout.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  {
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 14500);
    EXPECT_EQ(store->GetInt("quad2"), 1);
    EXPECT_EQ(store->GetFloat("BkMusic"), 0.25f);
    EXPECT_EQ(store->Keys().size(), 3u);
  }
  EXPECT_TRUE(ErrorsSince(0).empty());
  EXPECT_TRUE(Asides().empty());
  // The version is read straight from the header, where it must now be 2. The expected string is
  // given its length because the zero bytes would otherwise end it at once.
  EXPECT_EQ(ReadBytes(file_).substr(kUserVersionOffset, 4), std::string("\0\0\0\2", 4));

  // Summed now: a flipped value is caught like any other.
  std::string bytes = ReadBytes(file_);
  // The upgrade rewrote the entries, so the key is looked up again in the new bytes. The flip
  // turns 0x38A4 into 0x39A4, which would read as 14756 if the upgrade had not added a checksum.
  bytes[EntryAt(file_, "coins") + 5] ^= 0x01;
  WriteBytes(file_, bytes);
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(ErrorsSince(0).size(), 1u);
}

TEST_F(SqliteStoreTest, JournalsOfAMovedFileMoveWithIt) {
  const std::string main_bytes = GarbageBytes(3000, 4);
  WriteBytes(file_, main_bytes);
  // Each companion has its own size and seed, so one that ends up under the wrong suffix would
  // show. SQLite finds journals by the name of the main file, so they have to take the new name
  // along with it.
  const std::map<std::string, std::string> companions = {
      {"-wal", GarbageBytes(500, 5)}, {"-shm", GarbageBytes(600, 6)}, {"-journal", GarbageBytes(700, 7)}};
  for (const auto& [suffix, bytes] : companions) WriteBytes(file_.string() + suffix, bytes);

  ASSERT_TRUE(Open());
  const std::vector<fs::path> asides = Asides();
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadBytes(asides[0]), main_bytes);
  for (const auto& [suffix, bytes] : companions) EXPECT_EQ(ReadBytes(asides[0].string() + suffix), bytes) << suffix;
}

// Another program's database whose last five commits are only in its -wal, as a crash leaves one.
void WriteForeignFileWithCommitsInItsLog(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Without this setting the last connection to close would merge the log into the main file and
  // delete it, and there would be no crash to imitate.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE potions(n)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // Outside a transaction every INSERT commits by itself, which makes five commits. Automatic
  // checkpoints were turned off above, so they stay in the log.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO potions VALUES(1)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

/// The rows of the moved-aside copy at ASIDE, read with whatever journals lie beside it.
int PotionsAside(const fs::path& aside) {
  sqlite3* db = nullptr;
  // Stays -1 when the copy cannot be opened or has no such table, which keeps that apart from a
  // table with no rows.
  int rows = -1;
  if (sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "SELECT count(*) FROM potions",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::atoi(values[0]);
          return 0;
        },
        &rows, nullptr);
  // SQLite can hand out a handle even when opening fails, so it is closed in either case.
  sqlite3_close(db);
  return rows;
}

// A file bound over itself cannot be renamed (EBUSY): the move stops there, as a kill would.
class Pinned {
 public:
  explicit Pinned(const fs::path& file) : file_(file) {
    // Mounting needs privileges. When it is refused the object holds nothing, and the test asks
    // Holds() and skips.
    pinned_ = ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~Pinned() {
    // Detaching takes the mount away even if something still has the file open, so the next step
    // finds an ordinary file that can be renamed.
    if (pinned_) ::umount2(file_.c_str(), MNT_DETACH);
  }
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  bool Holds() const { return pinned_; }

 private:
  fs::path file_;
  bool pinned_ = false;
};

TEST_F(SqliteStoreTest, AMoveAsideCutShortAfterAnyRenameLosesNoCommitOfTheSetAsideCopy) {
  // Pins the main file in one pass and its log in the other, so the move is cut short at either
  // rename, whichever of the two comes first.
  for (const char* stuck : {"", "-wal"}) {
    SCOPED_TRACE(std::string("the move stops at the rename of profile.db") + stuck);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
    WriteForeignFileWithCommitsInItsLog(file_);
    ASSERT_FALSE(HasFatalFailure());
    {
      Pinned pin(file_.string() + stuck);
      if (!pin.Holds()) GTEST_SKIP() << "cannot bind-mount a file here (needs root or CAP_SYS_ADMIN)";
      std::string error;
      // With the rename blocked the open has to fail. Starting a new store at this point would put
      // it among files that are only half moved.
      EXPECT_EQ(engine::OpenSqliteStore(file_, log_, &error), nullptr);
    }
    ASSERT_TRUE(Open()) << "the next start finishes the move";
    const std::vector<fs::path> asides = Asides();
    ASSERT_EQ(asides.size(), 1u);
    // The table and its five rows exist only in the log, so a copy parted from its log would give
    // -1 here instead of 5.
    EXPECT_EQ(PotionsAside(asides[0]), 5);
  }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstOneMovedAside) {
  std::set<std::string> written;
  // Two opens in quick succession can fall within the same second, so the time stamp alone may
  // give both copies the same name.
  for (unsigned seed : {8u, 9u}) {
    written.insert(GarbageBytes(2000, seed));
    WriteBytes(file_, GarbageBytes(2000, seed));
    ASSERT_TRUE(Open());
  }
  std::set<std::string> kept;
  for (const fs::path& aside : Asides()) kept.insert(ReadBytes(aside));
  // Compares contents and not names: both damaged files must still be there, whatever the second
  // one came to be called.
  EXPECT_EQ(kept, written);
}

TEST_F(SqliteStoreTest, DamagedFileThatCannotBeMovedIsLeftAloneAndOpenFails) {
  // With the stamp added the name outgrows what the file system allows, so the rename fails.
  const std::string long_name = std::string(236, 'p') + ".db";
  const long name_max = pathconf(folder_.path().c_str(), _PC_NAME_MAX);
  // The name has 239 characters, and ".corrupt-" with its 16-character stamp adds 25, which makes
  // 264. The test skips unless the limit is under 279, and also when pathconf names no limit at
  // all.
  if (name_max < 0 || static_cast<std::size_t>(name_max) >= long_name.size() + 40)
    GTEST_SKIP() << "this file system takes names long enough to hold the stamp";
  const fs::path file = folder_.path() / long_name;
  const std::string bytes = GarbageBytes(2000, 10);
  WriteBytes(file, bytes);

  std::string error;
  EXPECT_EQ(engine::OpenSqliteStore(file, log_, &error), nullptr);
  EXPECT_THAT(error, StartsWith("Profile database " + file.string() +
                                " is damaged (file is not a database) and could not be moved to " + file.string() +
                                ".corrupt-"));
  EXPECT_EQ(ReadBytes(file), bytes);
  // One entry is the damaged file itself, so neither a journal nor a new store was left next to
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

struct Unopenable {
  const char* name;
  fs::path (*place)(const fs::path& folder);  // prepares the folder and returns the store path
};

const Unopenable kUnopenables[] = {
    {"MissingFolder", [](const fs::path& folder) { return folder / "no-such-folder" / "profile.db"; }},
    {"ParentIsAFile",
     [](const fs::path& folder) {
       WriteBytes(folder / "plain-file", "x");
       return folder / "plain-file" / "profile.db";
     }},
    {"PathIsAPipe",
     [](const fs::path& folder) {
       // Opening a pipe for reading can block until a writer appears, so this case also shows that
       // the open comes back instead of hanging.
       mkfifo((folder / "profile.db").c_str(), 0600);
       return folder / "profile.db";
     }},
    {"PathIsAFolder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "profile.db");
       return folder / "profile.db";
     }},
};

TEST_F(SqliteStoreTest, UnopenablePlaceReturnsNullWithAReasonNamingTheFile) {
  for (const Unopenable& place : kUnopenables) {
    SCOPED_TRACE(place.name);
    test_support::ScratchFolder folder;
    const fs::path file = place.place(folder.path());
    const engine::Log::Mark mark = log_.TakeMark();
    std::string error;
    EXPECT_EQ(engine::OpenSqliteStore(file, log_, &error), nullptr);
    EXPECT_THAT(error, StartsWith("Cannot open profile database " + file.string() + ": "));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The reason goes to the caller through the error string alone. Logging it as well would
    // report one failure twice.
    EXPECT_TRUE(ErrorsSince(mark).empty());
    // A place that cannot be opened is not a damaged file, so nothing may be moved aside. The
    // search goes into subfolders because the path may itself be a folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
      EXPECT_THAT(entry.path().string(), ::testing::Not(HasSubstr(".corrupt-")));
  }
}

TEST_F(SqliteStoreTest, ReadOnlyFolderReturnsNullWithAReasonNamingTheFile) {
  const fs::path locked = folder_.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Gives the folder its rights back on every way out of the test, the skip included, so that the
  // scratch folder can be emptied afterwards. The error code overload keeps the destructor from
  // throwing.
  struct Unlock {
    fs::path path;
    ~Unlock() {
      std::error_code ignored;
      fs::permissions(path, fs::perms::owner_all, ignored);
    }
  } unlock{locked};
  // Permission bits do not bind root, for whom the open would succeed.
  if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";

  const fs::path file = locked / "profile.db";
  std::string error;
  EXPECT_EQ(engine::OpenSqliteStore(file, log_, &error), nullptr);
  EXPECT_THAT(error, StartsWith("Cannot open profile database " + file.string() + ": "));
}

// Another connection that takes the file's write lock, as a second copy of the game would.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    Take();
  }
  // Closing a connection with an open transaction rolls it back, so a lock that was not released
  // goes away here.
  ~WriteLock() { sqlite3_close(db_); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  // IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for the first write
  // and hold nothing yet. In write-ahead mode others can go on reading meanwhile.
  void Take() { EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); }
  // Ends the transaction but keeps the connection, so Read can still be used to see what reached
  // the file.
  void Release() { EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }
  /// KEY's integer as this connection reads the file, none when absent.
  std::optional<int> Read(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<int> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SqliteStoreTest, ASetWaitsForALockHeldBriefly) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  store->SetInt("coins", 1);
  WriteLock other(file_);
  // Lets go of the lock after 200 ms, while the main thread is waiting inside SetInt.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Release();
  });
  const engine::Log::Mark mark = log_.TakeMark();
  store->SetInt("coins", 2);
  // Joined before Read, so the two threads do not use the other connection at the same time.
  release.join();
  EXPECT_TRUE(ErrorsSince(mark).empty());
  // Read through a second connection, because the store's own GetInt would also give 2 for a value
  // it only holds in memory.
  EXPECT_EQ(other.Read("coins"), 2);
}

TEST_F(SqliteStoreTest, ASetThatOutlastsTheLockIsKeptAndWrittenAtTheNextSet) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  store->SetInt("coins", 1);
  WriteLock other(file_);
  const engine::Log::Mark mark = log_.TakeMark();
  // No one releases the lock while these two sets run, so each waits as long as the store allows
  // and then fails.
  store->SetInt("coins", 1600);
  store->SetFloat("BkMusic", 0.5f);

  const std::vector<std::string> errors = ErrorsSince(mark);
  ASSERT_EQ(errors.size(), 2u) << "one line per failed set";
  EXPECT_THAT(errors[0], StartsWith("Could not save profile key \"coins\" to " + file_.string() + ": "));
  EXPECT_EQ(store->GetInt("coins"), 1600) << "the game goes on as if the write had succeeded";
  EXPECT_EQ(store->GetFloat("BkMusic"), 0.5f);
  EXPECT_EQ(store->TypeOf("BkMusic"), KeyValueStore::Type::Float);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"BkMusic", "coins"}));

  other.Release();
  // Setting one key also writes the two that were held back. The count of errors stays at 2, so
  // the retry reports nothing new.
  store->SetInt("LevelNumber", 3);
  EXPECT_EQ(ErrorsSince(mark).size(), 2u);
  EXPECT_EQ(other.Read("coins"), 1600) << "written again at the next set, once the lock was gone";
  EXPECT_EQ(other.Read("LevelNumber"), 3);
  // Closed before the next line, since assigning directly would open the new store while the old
  // one still had the file.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetFloat("BkMusic"), 0.5f);
}

TEST_F(SqliteStoreTest, TheFirstLookWaitsForAHoldAsASetDoes) {
  WriteStoreFile(file_, 3);
  test_support::ForeignHold other(file_, test_support::ForeignHold::kExclusive);
  // The hold ends after 300 ms, well after the open has begun, so a store that gave up at its
  // first refusal would come back null.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Release();
  });
  std::unique_ptr<KeyValueStore> store = Open();
  release.join();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Keys().size(), 3u);
  EXPECT_TRUE(ErrorsSince(0).empty());
  // A file that is only busy must not be taken for a damaged one and moved away.
  EXPECT_TRUE(Asides().empty());
}

TEST_F(SqliteStoreTest, AnOpenRefusedByAHoldLeavesNothingOfItsOwnBehind) {
  WriteStoreFile(file_, 3);
  const std::set<std::string> before = Names(folder_.path());
  {
    test_support::ForeignHold other(file_, test_support::ForeignHold::kExclusive);
    std::string error;
    // The hold lasts until the end of the block, so here the open runs out of patience and reports
    // the lock as the reason.
    EXPECT_EQ(engine::OpenSqliteStore(file_, log_, &error), nullptr);
    EXPECT_EQ(error, "Cannot open profile database " + file_.string() + ": database is locked.");
  }
  // The names must match those from before the open, so no journal or other file of the failed
  // attempt may remain.
  EXPECT_EQ(Names(folder_.path()), before);
  EXPECT_TRUE(Open()) << "the file is whole once the hold is gone";
}

TEST_F(SqliteStoreTest, ABatchReachesTheFileWholeWhenTheOutermostEnds) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  store->SetInt("coins", 9000);
  WriteLock reader(file_);
  // Only the second connection is wanted here. If it kept the write lock, the store's batch could
  // not commit.
  reader.Release();
  {
    // The batch is ended by its destructor, so the end of this block is the moment its sets go to
    // the file.
    const engine::StoreBatch purchase(*store);
    store->SetInt("coins", 4000);
    {
      // Ending an inner batch must not commit anything, which the look at "quad2" below confirms
      // while the outer one is still open.
      const engine::StoreBatch nested(*store);
      store->SetInt("quad2", 1);
    }
    store->SetFloat("BkMusic", 0.5f);
    EXPECT_EQ(store->GetInt("coins"), 4000) << "the game reads its own sets at once";
    EXPECT_EQ(store->GetInt("quad2"), 1);
    EXPECT_EQ(reader.Read("coins"), 9000) << "nothing reaches the file before the outermost batch ends";
    EXPECT_EQ(reader.Read("quad2"), std::nullopt);
  }
  EXPECT_EQ(reader.Read("coins"), 4000);
  EXPECT_EQ(reader.Read("quad2"), 1);
  EXPECT_TRUE(ErrorsSince(0).empty());
  EXPECT_EQ(store->SaveFault(), std::nullopt);
}

TEST_F(SqliteStoreTest, ABatchThatCannotCommitIsHeldBackWholeAndNamedInOneLine) {
  std::unique_ptr<KeyValueStore> store = Open();
  ASSERT_TRUE(store);
  store->SetInt("coins", 9000);
  WriteLock other(file_);
  const engine::Log::Mark mark = log_.TakeMark();
  {
    const engine::StoreBatch purchase(*store);
    store->SetInt("coins", 4000);
    store->SetInt("quad2", 1);
  }
  const std::vector<std::string> errors = ErrorsSince(mark);
  // Both keys share one error line, where two sets outside a batch would give one line each.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("Could not save profile keys \"coins\", \"quad2\" to " + file_.string() + ": "));
  EXPECT_THAT(errors[0],
              ::testing::EndsWith("; they are kept for this run and written again, all together, at the next set."));
  EXPECT_EQ(store->SaveFault(), "another program holds the profile");
  EXPECT_EQ(store->GetInt("coins"), 4000);
  // Returns how many keys are still waiting. It tries again at once, finds the lock still there
  // and keeps both; after the release the same call writes them and returns 0.
  EXPECT_EQ(store->SaveHeldBack(), 2u) << "still locked";
  EXPECT_EQ(other.Read("quad2"), std::nullopt) << "neither half reached the file";

  other.Release();
  EXPECT_EQ(store->SaveHeldBack(), 0u);
  EXPECT_EQ(store->SaveFault(), std::nullopt);
  EXPECT_EQ(other.Read("coins"), 4000);
  EXPECT_EQ(other.Read("quad2"), 1);
}

TEST(SqliteStoreDiskTest, ASetOnAFullDiskIsKeptAndWrittenOnceThereIsRoom) {
  test_support::SmallTmpfs disk("size=512k");
  if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
  const fs::path file = disk.path() / "profile.db";
  engine::Log log;
  std::string error;
  std::unique_ptr<KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
  ASSERT_TRUE(store) << error;
  store->SetInt("coins", 1);
  disk.Fill();
  const engine::Log::Mark mark = log.TakeMark();
  store->SetInt("coins", 1600);
  // A mark counts lines, so mark + 1 means the failed set logged exactly one line of any level.
  ASSERT_EQ(log.TakeMark(), mark + 1) << "one error line for the failed set";
  EXPECT_THAT(log.Lines().back().text, StartsWith("Could not save profile key \"coins\" to " + file.string()));
  EXPECT_EQ(store->GetInt("coins"), 1600);
  EXPECT_EQ(store->SaveFault(), "the disk is full");

  // Removes the file that used up the space. The next set then has room for its own key and for
  // the "coins" value held back earlier.
  fs::remove(disk.path() / "filler");
  store->SetInt("LevelNumber", 2);
  EXPECT_EQ(log.TakeMark(), mark + 1);
  store.reset();
  store = engine::OpenSqliteStore(file, log, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("coins"), 1600);
  EXPECT_EQ(store->GetInt("LevelNumber"), 2);
}

TEST(SqliteStoreDiskTest, AnOpenOnAFullDiskFailsAndLeavesNothingBehind) {
  // With no profile there the open would have to create a file, and with one there it must leave
  // it alone. Both must fail and change nothing.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a profile there" : "no profile yet");
    test_support::SmallTmpfs disk("size=256k");
    if (!disk.Mounted()) GTEST_SKIP() << test_support::kNoMountSkip;
    const fs::path file = disk.path() / "profile.db";
    if (existing) WriteStoreFile(file, 3);
    disk.Fill();
    // Taken after the disk is filled, so the filler is in both lists and only files made by the
    // failed open could differ.
    const std::set<std::string> before = Names(disk.path());
    engine::Log log;
    std::string error;
    EXPECT_EQ(engine::OpenSqliteStore(file, log, &error), nullptr);
    EXPECT_THAT(error, StartsWith("Cannot open profile database " + file.string() + ": "));
    EXPECT_EQ(Names(disk.path()), before);
  }
}

// Round 3 and set 7 give "r3-7". With the round in the key, the sets of many rounds can lie side
// by side in one file.
std::string CrashKey(int round, int i) {
  // Appended piecewise: g++ 12 at -O3 flags "r" + std::to_string(...) with a false -Wrestrict.
  std::string key = "r";
  key += std::to_string(round);
  key += '-';
  key += std::to_string(i);
  return key;
}

// Even sets are integers and odd ones floats, so both kinds of commit are crashed into.
void CrashWrite(KeyValueStore& store, int round, int i) {
  // The value follows from the key, so it can be checked from the key alone: set 4 of round 3
  // stores 3004 and set 5 stores 5.25, which a float holds exactly.
  if (i % 2 == 0)
    store.SetInt(CrashKey(round, i), round * 1000 + i);
  else
    store.SetFloat(CrashKey(round, i), static_cast<float>(i) + 0.25f);
}

void ExpectCrashWrite(const KeyValueStore& store, int round, int i) {
  const std::string key = CrashKey(round, i);
  if (i % 2 == 0)
    EXPECT_EQ(store.GetInt(key), round * 1000 + i) << key;
  else
    EXPECT_EQ(store.GetFloat(key), static_cast<float>(i) + 0.25f) << key;
}

// The child's life: set, report on the pipe that the set returned, set the next, until killed.
[[noreturn]] void SetUntilKilled(const fs::path& file, int round, int report_fd) {
  engine::Log log;
  std::string error;
  std::unique_ptr<KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
  // The exit codes tell the failures apart: 2 for a store that did not open, 3 for a logged error
  // and 4 for a report that could not be sent. _exit runs no destructors, so the store is not
  // closed in good order.
  if (!store) _exit(2);
  for (int i = 0;; ++i) {
    CrashWrite(*store, round, i);
    const char returned = 'x';
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) _exit(3);
    // Sent only after the set has returned and the log shows no error. A set that failed and is
    // merely held in memory is thus not reported, and the parent can demand every set it counted.
    if (write(report_fd, &returned, 1) != 1) _exit(4);
  }
}

// The kill loop: a child sets keys and is killed with SIGKILL at a random moment; after each kill
// the file passes SQLite's integrity check and holds every set that had returned, of every round.
TEST_F(SqliteStoreTest, EverySetThatReturnedSurvivesSigkill) {
  const int rounds = test_support::KillRounds(30);
  // A fixed seed repeats the same counts and delays on every run, though where a kill lands within
  // a set still depends on timing.
  std::mt19937 random(20261225);
  std::vector<int> returned(static_cast<std::size_t>(rounds));
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // How many sets, from 1 to 24, the parent waits for in this round. It is kept for later
    // rounds, which look for the same sets again.
    returned[static_cast<std::size_t>(round)] = std::uniform_int_distribution<int>(1, 24)(random);
    const auto lateBy = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    // Every round writes to the same file, so later writers also start from what earlier kills
    // left behind.
    test_support::KilledChild writer([&](int report_fd) { SetUntilKilled(file_, round, report_fd); });
    ASSERT_TRUE(writer.Started());
    ASSERT_TRUE(writer.AwaitSteps(returned[static_cast<std::size_t>(round)])) << "the writer stopped early";
    // The kill lands somewhere inside a later set: before its commit, during it or after it.
    std::this_thread::sleep_for(lateBy);
    EXPECT_TRUE(writer.Kill());
    // Done before the store opens the file, because the store would move a damaged one aside and
    // hide the very fault this looks for.
    ASSERT_EQ(test_support::IntegrityCheck(file_), "ok");

    const engine::Log::Mark mark = log_.TakeMark();
    std::unique_ptr<KeyValueStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(ErrorsSince(mark).empty());
    // Every round's sets are looked for now and then; this round's each time.
    const bool everything = round % 25 == 0 || round == rounds - 1;
    for (int r = everything ? 0 : round; r <= round; ++r)
      for (int i = 0; i < returned[static_cast<std::size_t>(r)]; ++i) ExpectCrashWrite(*store, r, i);
    if (!everything) continue;
    // Sets in flight at the kill may be there or not, but never half there.
    for (const std::string& key : store->Keys()) {
      int r = -1;
      int i = -1;
      // Both numbers must be read back from the key, so a key that is cut short or garbled fails
      // here.
      ASSERT_EQ(std::sscanf(key.c_str(), "r%d-%d", &r, &i), 2) << key;
      // Also meets sets that were not reported before the kill. Such a key may be missing, but one
      // that is listed must have its full value.
      ExpectCrashWrite(*store, r, i);
    }
  }
}

}  // namespace
