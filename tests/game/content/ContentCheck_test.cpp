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
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/TrailLine.h"
#include "game/content/TrailProps.h"
#include "game/content/World.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The check returns an empty optional when the files hold, so a fault prints its own line as the
// actual value when this test fails.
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

game::LevelData LevelOne() {
  std::string error;
  auto level = game::LoadLevel(game::LevelFile(1), error);
  EXPECT_TRUE(level) << error;
  return level.value_or(game::LevelData{});
}

/// The first spot, on a scan of the map, where a 16 m volume has a corner that FAULTY says is wrong.
glm::vec2 SpotWhere(const std::function<bool(float centre, float corner)>& faulty) {
  for (float z = -400.0f; z <= 400.0f; z += 4.0f)
    for (float x = -400.0f; x <= 400.0f; x += 4.0f)
      for (glm::vec2 corner : {glm::vec2(-8, -8), glm::vec2(-8, 8), glm::vec2(8, -8), glm::vec2(8, 8)})
        if (faulty(game::GroundHeight(x, z), game::GroundHeight(x + corner.x, z + corner.y))) return {x, z};
  ADD_FAILURE() << "no such spot on the map";
  return {};
}

bool StartsWith(const std::optional<std::string>& text, const std::string& start) {
  return text && text->rfind(start, 0) == 0;
}
bool EndsWith(const std::optional<std::string>& text, const std::string& end) {
  return text && text->size() >= end.size() && text->compare(text->size() - end.size(), end.size(), end) == 0;
}

TEST(ContentCheck, ALevelThatLiesWrongOnTheMapIsNamedWithItsFault) {
  const game::LevelData good = LevelOne();
  EXPECT_EQ(game::CheckLevelPlacement(good, game::MakeTrailLine(good)), std::nullopt);

  // A trail laid for other checkpoints or another finish than the level's.
  game::LevelData moved = good;
  moved.checkpoints[1].position.x += 20.0f;
  EXPECT_EQ(game::CheckLevelPlacement(good, game::MakeTrailLine(moved)), "checkpoints[1]: off the trail");
  moved = good;
  moved.finish.position.y += 30.0f;
  EXPECT_EQ(game::CheckLevelPlacement(good, game::MakeTrailLine(moved)), "finish: not at the trail's end");

  // A large volume whose corner rises past its top, or falls away below its bottom.
  game::LevelData steep = good;
  steep.checkpoints[0] = {SpotWhere([](float c, float k) { return k > c + game::kVolumeHeight - 3.0f; }), 16.0f};
  EXPECT_PRED2(StartsWith, game::CheckLevelPlacement(steep, game::MakeTrailLine(steep)),
               "checkpoints[0]: buried in the ground at ");
  steep = good;
  steep.finish = {SpotWhere([](float c, float k) { return k <= c - game::kVolumeDepth; }), 16.0f};
  EXPECT_PRED2(StartsWith, game::CheckLevelPlacement(steep, game::MakeTrailLine(steep)),
               "finish: floats above the ground at ");

  // A strip laid from corner to corner in one step each cuts through the hills between them.
  game::TrailLine straight = game::MakeTrailLine(good);
  straight.points = {good.start.position};
  for (const auto& c : good.checkpoints) straight.points.push_back(c.position);
  straight.points.push_back(good.finish.position);
  const auto buried = game::CheckLevelPlacement(good, straight);
  EXPECT_PRED2(StartsWith, buried, "trail: ");
  EXPECT_NE(buried.value_or("").find(" m under the ground at "), std::string::npos) << buried.value_or("");

  // More ramps, jumps and bridges than the trail has straight stretches for, away from its gates.
  game::LevelData crowded = good;
  crowded.props.features.assign(40, {game::FeatureKind::Bridge, 0.5f});
  EXPECT_PRED2(StartsWith, game::CheckLevelPlacement(crowded, game::MakeTrailLine(crowded)), "props.on[");
  EXPECT_PRED2(EndsWith, game::CheckLevelPlacement(crowded, game::MakeTrailLine(crowded)),
               "]: no room on the trail for a bridge");
  // A band's own plan offers its features where they fit: none of them faults a level.
  crowded.props.features.assign(40, {game::FeatureKind::Bridge, 0.5f, 0.0f, false});
  EXPECT_EQ(game::CheckLevelPlacement(crowded, game::MakeTrailLine(crowded)), std::nullopt);

  // A start in a rock or tree.
  game::LevelData blocked = good;
  const game::Obstacle& first = game::MountainObstacles().front();
  blocked.start.position = first.centre;
  EXPECT_EQ(game::CheckLevelPlacement(blocked, game::MakeTrailLine(blocked)),
            std::string("start: inside a ") + (first.kind == game::ObstacleKind::Tree ? "tree" : "rock"));

  // A start on a hillside, where the quad would roll away before it is driven.
  game::LevelData tilted = good;
  tilted.start.position = SpotWhere([](float c, float k) { return std::fabs(k - c) > 4.5f; });
  while (game::GroundSlopeDegrees(tilted.start.position.x, tilted.start.position.y) <= 8.0f)
    tilted.start.position += glm::vec2(1.0f, 0.0f);
  EXPECT_PRED2(StartsWith, game::CheckLevelPlacement(tilted, game::MakeTrailLine(tilted)), "start: on a slope of ");
}

/// Every kind stands true on the flat start pad; down a slope a long wall or fence stands on
/// ground too steep, where a post's small foot still stands true.
TEST(ContentCheck, APropOnGroundThatDropsAwayUnderItIsNamed) {
  for (game::PropKind kind : {game::PropKind::Post, game::PropKind::Fence, game::PropKind::Wall,
                              game::PropKind::SignLeft, game::PropKind::Tree})
    EXPECT_EQ(game::PropFootingFault({kind, {2.0f, 3.0f}, 30.0f}), std::nullopt) << static_cast<int>(kind);
  // The first spot on a scan where the ground falls a metre over 4 m due north.
  glm::vec2 steep{0.0f};
  for (float z = -400.0f; z <= 400.0f && steep == glm::vec2(0.0f); z += 4.0f)
    for (float x = -400.0f; x <= 400.0f; x += 4.0f)
      if (game::GroundHeight(x, z - 2.0f) - game::GroundHeight(x, z + 2.0f) > 1.0f) {
        steep = {x, z};
        break;
      }
  ASSERT_NE(steep, glm::vec2(0.0f)) << "no slope on the map";
  EXPECT_EQ(game::PropFootingFault({game::PropKind::Wall, steep, 0.0f}), "stands on ground too steep");
  EXPECT_EQ(game::PropFootingFault({game::PropKind::Fence, steep, 0.0f}), "stands on ground too steep");
  EXPECT_EQ(game::PropFootingFault({game::PropKind::Post, steep, 0.0f}), std::nullopt);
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
