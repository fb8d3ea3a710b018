// The start-up content check: the shipped files hold, and a broken quads or level file is named.
#include "game/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
