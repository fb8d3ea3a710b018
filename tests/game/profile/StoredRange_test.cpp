// Stored values read as an index or a count: the value used, one error line per scene, the profile untouched.
#include "game/profile/StoredRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace {

/// A fresh profile and an engine running an empty scene, which a load can start afresh.
class StoredRangeTest : public ::testing::Test {
 protected:
  // The scene builds nothing, so no behaviour of its own reads the profile or adds errors to the
  // counts.
  StoredRangeTest() {
    std::string error;
    auto store = engine::OpenSqliteStore(folder.path() / "profile.db", storeLog, &error);
    EXPECT_TRUE(store) << error;
    // The engine owns the store from here on, so the tests reach it through GetStore.
    engine.SetStore(std::move(store));
    engine.GetScenes().Register("Empty", [](engine::Engine&) {});
    EXPECT_TRUE(engine.StartScene("Empty"));
  }
  // Load takes effect during a tick, so without the Tick the old scene would still be running and
  // its line would count as already reported.
  void NextScene() {
    engine.GetScenes().Load("Empty");
    engine.Tick(1.0 / 60.0);
  }
  // Each comparison adds 1 or 0. The count covers the whole log, so tests compare it with an
  // earlier count or expect zero.
  std::size_t ErrorLines() {
    std::size_t n = 0;
    for (const auto& line : engine.GetLog().Lines()) n += line.level == engine::LogLevel::Error;
    return n;
  }

  // Members are destroyed in reverse order: the engine goes first with its store, then the store's
  // log, and the folder with the database file last.
  test_support::ScratchFolder folder;
  engine::Log storeLog;
  engine::Engine engine;
};

TEST_F(StoredRangeTest, AValueOutsideIsUsedAsItsSafeValueReportedOncePerSceneAndStaysStored) {
  // The two keys differ in their fallback. LevelNumber goes to the nearer bound, so 25 gives 20
  // and -3 gives 0. For player any value outside gives 0, so 7 becomes 0 and not 4.
  const struct {
    StoredRange range;
    int stored, used;
    const char* line;
  } cases[] = {
      {StoredRanges::LevelNumber, 25, 20, "Profile key \"LevelNumber\" holds 25, outside 0..20; using 20."},
      {StoredRanges::LevelNumber, 21, 20, "Profile key \"LevelNumber\" holds 21, outside 0..20; using 20."},
      {StoredRanges::LevelNumber, -3, 0, "Profile key \"LevelNumber\" holds -3, outside 0..20; using 0."},
      {StoredRanges::LevelNumber, INT_MIN, 0, "Profile key \"LevelNumber\" holds -2147483648, outside 0..20; using 0."},
      {StoredRanges::LevelNumber, INT_MAX, 20,
       "Profile key \"LevelNumber\" holds 2147483647, outside 0..20; using 20."},
      {StoredRanges::player, 7, 0, "Profile key \"player\" holds 7, outside 0..4; using 0."},
      {StoredRanges::player, 5, 0, "Profile key \"player\" holds 5, outside 0..4; using 0."},
      {StoredRanges::player, -1, 0, "Profile key \"player\" holds -1, outside 0..4; using 0."},
      {StoredRanges::player, INT_MIN, 0, "Profile key \"player\" holds -2147483648, outside 0..4; using 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Cases share one log, so the mark limits the line counts below to what this case adds.
    const engine::Log::Mark mark = engine.GetLog().TakeMark();
    const std::size_t errorsBefore = ErrorLines();
    ProfileStore(engine.GetStore()).SetInt(c.range.key, c.stored);
    // Several behaviours of one scene read the key; the scene gets one line.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(ReadInRange(engine, c.range), c.used);
    EXPECT_EQ(engine.GetLog().Count(c.line, mark), 1u);
    EXPECT_TRUE(engine.GetLog().ContainsError(c.line, mark));
    // Counting all errors as well catches an extra line with different wording, which the count of
    // the exact text would miss.
    EXPECT_EQ(ErrorLines(), errorsBefore + 1);
    // The replacement is used but not written back, so the odd value is still there for the next
    // scene to report.
    EXPECT_EQ(ProfileStore(engine.GetStore()).GetInt(c.range.key), c.stored);

    NextScene();
    EXPECT_EQ(ReadInRange(engine, c.range), c.used);
    // One line from each of the two scenes; a report made once per run would leave this at 1.
    EXPECT_EQ(engine.GetLog().Count(c.line, mark), 2u);
    EXPECT_EQ(ProfileStore(engine.GetStore()).GetInt(c.range.key), c.stored);
    // The next case may use the same key, so it needs a new scene in which that key has not been
    // reported yet.
    NextScene();
  }
}

TEST_F(StoredRangeTest, AValueInsideIsReadAsStoredWithoutALine) {
  // Both bounds of each range are listed, since they count as inside: 0 and 20 for LevelNumber, 0
  // and 4 for player.
  const struct {
    StoredRange range;
    int stored;
  } cases[] = {{StoredRanges::LevelNumber, 0},
               {StoredRanges::LevelNumber, 1},
               {StoredRanges::LevelNumber, 20},
               {StoredRanges::player, 0},
               {StoredRanges::player, 4}};
  for (const auto& c : cases) {
    ProfileStore(engine.GetStore()).SetInt(c.range.key, c.stored);
    EXPECT_EQ(ReadInRange(engine, c.range), c.stored) << c.range.key << " " << c.stored;
  }
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
