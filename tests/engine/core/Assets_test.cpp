// Finding the assets: from the binary's place (installed under a prefix, the build tree, unpacked beside it), or where
// the host says.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Each row lays out a small install tree and looks from the binary's path. With the binary in bin,
// the candidates are share/quadtrail/assets beside bin, then bin/assets.
TEST(Assets, FoundUnderThePrefixFirstThenBesideTheBinaryAndOtherwiseOneLineSaysWhere) {
  const struct {
    const char* what;
    bool shared, beside;
    const char* found;  // relative to the scratch root; null: none
  } cases[] = {
      {"installed under a prefix", true, false, "share/quadtrail/assets"},
      {"unpacked beside the binary", false, true, "bin/assets"},
      {"the prefix wins over a stray folder beside", true, true, "share/quadtrail/assets"},
      {"nowhere", false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new root for each case, so folders made for one row cannot be found by the next.
    test_support::ScratchFolder root;
    fs::create_directories(root.path() / "bin");
    if (c.shared) fs::create_directories(root.path() / "share/quadtrail/assets");
    if (c.beside) fs::create_directories(root.path() / "bin/assets");
    // No file is made at this path: the candidates come from the path alone.
    const fs::path binary = root.path() / "bin" / "quadtrail";
    engine::AssetsLookup lookup = engine::FindAssets(engine::DesktopAssetsCandidates(binary));
    if (c.found) {
      ASSERT_TRUE(lookup.folder);
      EXPECT_EQ(*lookup.folder, root.path() / c.found);
    } else {
      EXPECT_FALSE(lookup.folder);
      // The message names both candidates in the order they were tried.
      EXPECT_EQ(lookup.Error(binary.string()), "no assets folder for " + binary.string() + "; looked in " +
                                                   (root.path() / "share/quadtrail/assets").string() + " and " +
                                                   (root.path() / "bin/assets").string());
    }
  }
}

TEST(Assets, TheTestBinaryFindsTheBuildTreeCopyUntilAHostNamesAFolder) {
  const fs::path found = engine::AssetsFolder();
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(fs::exists(found / "quads.json"));
  // The folder found ends in share/quadtrail/assets, so two steps up is "share".
  EXPECT_EQ(found.parent_path().parent_path().filename(), "share");

  // A host without /proc/self/exe (a browser's preloaded files) names its folder, and that wins.
  test_support::ScratchFolder named;
  engine::SetAssetsFolder(named.path());
  EXPECT_EQ(engine::AssetsFolder(), named.path());
  // The named folder holds for the whole process, so the first one is put back before other tests
  // ask for it.
  engine::SetAssetsFolder(found);
  EXPECT_EQ(engine::AssetsFolder(), found);
}

// "first" is never created and "third" exists as well, so the result must be the earliest folder
// that exists.
TEST(Assets, ACandidateListIsLookedAtInItsOrder) {
  test_support::ScratchFolder root;
  fs::create_directories(root.path() / "second");
  fs::create_directories(root.path() / "third");
  const engine::AssetsLookup lookup =
      engine::FindAssets({root.path() / "first", root.path() / "second", root.path() / "third"});
  ASSERT_TRUE(lookup.folder);
  EXPECT_EQ(*lookup.folder, root.path() / "second");
  // The list of tried paths keeps all three candidates, even the one after the match.
  EXPECT_EQ(lookup.tried.size(), 3u);
}

}  // namespace
