// The start-up content check: the shipped files hold, and a broken quads or level file is named.
#include "game/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <vector>

#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentCheck, TheShippedFilesHold) { EXPECT_EQ(game::CheckShippedContent(), std::nullopt); }

TEST(ContentCheck, TheFirstBrokenFileIsNamedWithItsFault) {
  test_support::ScratchFolder folder;
  const fs::path quads = folder.path() / "quads.json";
  const fs::path badQuads = folder.path() / "bad-quads.json";
  const fs::path level = folder.path() / "level01.json";
  const fs::path badLevel = folder.path() / "level02.json";
  fs::copy_file(game::QuadCatalogueFile(), quads);
  fs::copy_file(game::LevelFile(1), level);
  std::ofstream(badQuads) << R"({"quads": []})";
  std::ofstream(badLevel) << "{";
  const std::vector<fs::path> good{level, level};
  const std::vector<fs::path> broken{level, badLevel};

  EXPECT_EQ(game::CheckContentFiles(quads, good), std::nullopt);
  EXPECT_EQ(game::CheckContentFiles(badQuads, good), badQuads.string() + ": quads: expected a list of 5 quads");
  EXPECT_EQ(game::CheckContentFiles(folder.path() / "none.json", good),
            (folder.path() / "none.json").string() + ": cannot be read");
  EXPECT_EQ(game::CheckContentFiles(quads, broken), badLevel.string() + ": not valid JSON at byte 2");
}

/// CHECK's answer, or a failure when it is still blocked after a few seconds on FIFO (then
/// released by a writer that closes at once, so the test ends either way).
std::optional<std::string> WithoutHanging(const fs::path& fifo,
                                          const std::function<std::optional<std::string>()>& check) {
  auto answer = std::async(std::launch::async, check);
  if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "the check blocked on " << fifo;
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
  }
  return answer.get();
}

TEST(ContentCheck, AContentFileThatIsNotARegularFileIsNamedAndNeverOpened) {
  test_support::ScratchFolder folder;
  const fs::path quads = folder.path() / "quads.json";
  const fs::path level = folder.path() / "level01.json";
  fs::copy_file(game::QuadCatalogueFile(), quads);
  fs::copy_file(game::LevelFile(1), level);
  const fs::path fifoQuads = folder.path() / "fifo-quads.json";
  const fs::path fifoLevel = folder.path() / "level02.json";
  const fs::path folderLevel = folder.path() / "level03.json";
  ASSERT_EQ(mkfifo(fifoQuads.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(fifoLevel.c_str(), 0600), 0);
  fs::create_directory(folderLevel);
  const std::vector<fs::path> good{level}, fifoAmong{level, fifoLevel}, folderAmong{folderLevel};

  EXPECT_EQ(WithoutHanging(fifoQuads, [&] { return game::CheckContentFiles(fifoQuads, good); }),
            fifoQuads.string() + ": cannot be read: it is a FIFO, not a regular file");
  EXPECT_EQ(WithoutHanging(fifoLevel, [&] { return game::CheckContentFiles(quads, fifoAmong); }),
            fifoLevel.string() + ": cannot be read: it is a FIFO, not a regular file");
  EXPECT_EQ(game::CheckContentFiles(quads, folderAmong),
            folderLevel.string() + ": cannot be read: it is a folder, not a regular file");
}

}  // namespace
