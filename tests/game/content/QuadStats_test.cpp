// The garage's measured figures: the shipped file matches the quads it was measured from, a
// broken file is refused by name, and the bars keep to their fixed scales.
#include "game/content/QuadStats.h"

#include <gtest/gtest.h>

#include <string>

#include "game/content/QuadCatalogue.h"

namespace {

// Ties two files together: row i of the stats must belong to quad i of the catalogue. Weight has
// to match the tuning, while the measured speed only has to fall within a band below the tuned
// one.
TEST(QuadStats, TheShippedFiguresWereMeasuredFromTheShippedQuads) {
  std::string error;
  const auto quads = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  ASSERT_TRUE(quads) << error;
  // The number of loaded quads is passed as the expected length, so a stats file with more or
  // fewer rows is refused here and (*stats)[i] stays within bounds below.
  const auto stats = game::LoadQuadStats(game::QuadStatsFile(), quads->size(), error);
  ASSERT_TRUE(stats) << error;
  for (std::size_t i = 0; i < quads->size(); ++i) {
    const game::QuadTuning& t = (*quads)[i].tuning;
    const game::QuadStats& s = (*stats)[i];
    SCOPED_TRACE((*quads)[i].name);
    // A tuning changed since the file was written shows here: run scripts/quad-stats.sh.
    EXPECT_FLOAT_EQ(s.weight, t.mass);
    EXPECT_LT(s.topSpeed, t.topSpeed * 3.6f) << "the governor fades the drive out before its top speed";
    // Together with the line above this leaves a band of ten percent: a tuned top speed of 20
    // gives 72, so the measured figure must lie above 64.8 and below 72.
    EXPECT_GT(s.topSpeed, t.topSpeed * 3.6f * 0.9f);
    // The first quad has nothing to be compared with. Top speed must rise along the list while the
    // 0-50 time must fall.
    if (i > 0) {
      EXPECT_GT(s.topSpeed, (*stats)[i - 1].topSpeed) << "each dearer quad is faster";
      EXPECT_LT(s.zeroTo50, (*stats)[i - 1].zeroTo50) << "and quicker off the mark";
    }
  }
}

TEST(QuadStats, TheWrittenTextReadsBackAndBrokenFilesAreRefusedByName) {
  // The fields are given in the order topSpeed, zeroTo50, grip, weight.
  const std::vector<game::QuadStats> two{{53.6f, 6.95f, 0.699f, 250.0f}, {93.6f, 3.07f, 0.739f, 400.0f}};
  std::string error;
  const auto read = game::ParseQuadStats(game::QuadStatsText(two), "s.json", 2, error);
  ASSERT_TRUE(read) << error;
  // EXPECT_FLOAT_EQ allows a difference of only four units in the last place, so the written text
  // must keep enough digits to restore the float.
  EXPECT_FLOAT_EQ((*read)[1].zeroTo50, 3.07f);
  EXPECT_FLOAT_EQ((*read)[0].grip, 0.699f);

  // Each text differs from a valid pair of quads in one way. "{" is one byte long, so its fault is
  // reported at byte 2, counted from 1.
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"not JSON", "{", "s.json: not valid JSON at byte 2"},
      {"one quad short", R"({"quads": [{"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1}]})",
       "s.json: quads: expected a list of 2 quads"},
      {"a figure missing",
       R"({"quads": [{"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1}, {"topSpeed": 1, "grip": 1, "weight": 1}]})",
       "s.json: quads[1]: missing \"zeroTo50\""},
      {"a figure of 0",
       R"({"quads": [{"topSpeed": 0, "zeroTo50": 1, "grip": 1, "weight": 1}, {"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1}]})",
       "s.json: quads[0].topSpeed: expected a number above 0"},
      {"a figure as a text",
       R"({"quads": [{"topSpeed": 1, "zeroTo50": 1, "grip": "high", "weight": 1}, {"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1}]})",
       "s.json: quads[0].grip: expected a number above 0"},
      {"a misspelt figure",
       R"({"quads": [{"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1, "wieght": 1}, {"topSpeed": 1, "zeroTo50": 1, "grip": 1, "weight": 1}]})",
       "s.json: quads[0]: unknown key \"wieght\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The error string is shared by all the cases, so the parser has to overwrite the previous
    // message. No two cases expect the same text, so a stale one would show.
    EXPECT_FALSE(game::ParseQuadStats(c.text, "s.json", 2, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(QuadStats, BarsGrowWithEachFigureOnFixedScalesAndNeverVanishOrOverflow) {
  const game::StatBars slow = game::BarsOf({40.0f, 9.0f, 0.6f, 200.0f});
  const game::StatBars fast = game::BarsOf({90.0f, 3.0f, 0.75f, 400.0f});
  EXPECT_GT(fast.topSpeed, slow.topSpeed);
  EXPECT_GT(fast.acceleration, slow.acceleration) << "the quicker 0-50 draws the longer bar";
  EXPECT_GT(fast.grip, slow.grip);
  EXPECT_GT(fast.weight, slow.weight);
  // Every figure lies far off its scale, in both directions: top speed and weight far above, a
  // very slow 0-50 and a tiny grip at the short end. This exercises both limits of the clamping.
  const game::StatBars wild = game::BarsOf({1000.0f, 100.0f, 0.01f, 1e5f});
  for (float share : {wild.topSpeed, wild.acceleration, wild.grip, wild.weight}) {
    EXPECT_GE(share, 0.05f) << "every bar shows a stub";
    EXPECT_LE(share, 1.0f);
  }
}

}  // namespace
