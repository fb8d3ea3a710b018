// The seedable random source: repeatable sequences, bounds, and separate streams.
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "engine/core/Engine.h"

namespace {

using engine::Random;

// Checks the random source by drawing many numbers from fixed seeds, so a run gives the same
// result each time. Equal seeds must give equal sequences, directly or through an engine, and the
// ranges are tested at their edges. Draws advances the generator it is given, so a second call
// continues the sequence unless the generator is reseeded.
std::vector<int> Draws(Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000000));
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  const auto first = Draws(a, 50);
  EXPECT_EQ(first, Draws(b, 50));
  EXPECT_NE(first, Draws(c, 50));
  a.Seed(42);
  EXPECT_EQ(Draws(a, 50), first) << "reseeding starts the sequence over";

  engine::Engine e1(7), e2(7), e3(8);
  EXPECT_EQ(Draws(e1.GetRandom(), 20), Draws(e2.GetRandom(), 20));
  EXPECT_NE(Draws(e1.GetRandom(), 20), Draws(e3.GetRandom(), 20));
}

TEST(Random, IntegerRangesIncludeTheMinimumAndExcludeTheMaximum) {
  struct Case {
    int min, max;
    std::set<int> reachable;  // every value, where the range is small
  };
  const Case cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 6, {5}}, {5, 5, {5}},  // empty: the minimum
      {5, 2, {5}},
  };
  Random r(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    // With at most three possible values, 500 draws practically reach them all, so the set shows
    // both missing and forbidden values.
    for (int i = 0; i < 500; ++i) seen.insert(r.Range(c.min, c.max));
    EXPECT_EQ(seen, c.reachable);
  }
  for (int i = 0; i < 500; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so it catches arithmetic that
    // overflows.
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatRangesStayWithinBothBounds) {
  Random r(9);
  // Each starts at the opposite end, so the draws pull them apart.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    float v = r.Value();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float w = r.Range(-3.0f, 2.0f);
    EXPECT_GE(w, -3.0f);
    // The upper bound itself is allowed here, unlike in the integer ranges.
    EXPECT_LE(w, 2.0f);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_LT(lowest, 0.01f) << "draws spread over the whole range";
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, EachNamedStreamHasItsOwnSeed) {
  EXPECT_EQ(Random::StreamSeed(1, "game"), Random::StreamSeed(1, "game"));
  std::set<std::uint64_t> seeds;
  for (const char* name : {"game", "ads", "gamf", "emag", ""})
    for (std::uint64_t seed : {0u, 1u, 2u}) seeds.insert(Random::StreamSeed(seed, name));
  EXPECT_EQ(seeds.size(), 15u) << "every name and seed gives a stream of its own";
}

}  // namespace
