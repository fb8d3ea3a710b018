// The standard library's number text and bit copies as the game uses them, the same on every
// build: the desktop's libstdc++ and the browser build's stand-ins over the C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/StdCompat.h"

namespace {

struct ReadCase {
  std::string_view text;
  std::errc error;
  std::size_t used;  ///< characters read
  double value;      ///< when read
};

TEST(StdCompat, FromCharsReadsWhatStdFromCharsReadsAndRefusesTheRest) {
  const double kKept = -7.25;
  const ReadCase cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-0.125", std::errc(), 6, -0.125},
      {"42", std::errc(), 2, 42},
      {"1e3", std::errc(), 3, 1000},
      {"2.5E-2", std::errc(), 6, 0.025},
      {".5", std::errc(), 2, 0.5},
      {"3.", std::errc(), 2, 3},
      // Reading stops at the first character that is no part of the number.
      {"12abc", std::errc(), 2, 12},
      {"0.5 ", std::errc(), 3, 0.5},
      {"7e", std::errc(), 1, 7},
      {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
      {"-infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
      // What strtod takes and from_chars does not: blanks, a plus sign, hexadecimal.
      {" 1", std::errc::invalid_argument, 0, kKept},
      {"\t1", std::errc::invalid_argument, 0, kKept},
      {"+1", std::errc::invalid_argument, 0, kKept},
      {"0x10", std::errc(), 1, 0},
      {"-0x10", std::errc(), 2, -0.0},
      {"", std::errc::invalid_argument, 0, kKept},
      {"-", std::errc::invalid_argument, 0, kKept},
      {"abc", std::errc::invalid_argument, 0, kKept},
      {"1e999", std::errc::result_out_of_range, 5, kKept},
      {"-1e999", std::errc::result_out_of_range, 6, kKept},
  };
  for (const ReadCase& c : cases) {
    double value = kKept;
    const auto [end, error] = engine::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
    EXPECT_EQ(error, c.error) << c.text;
    if (c.error != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.used) << c.text;
    }
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(StdCompat, FromCharsReadsFloatsAtFloatPrecisionAndRangeAndNan) {
  float value = 0;
  const std::string_view tenth = "0.1";
  EXPECT_EQ(engine::FromChars(tenth.data(), tenth.data() + tenth.size(), value).ec, std::errc());
  EXPECT_EQ(value, 0.1f);
  // Past a float's range but inside a double's: out of range for the float, and the value kept.
  const std::string_view large = "1e39";
  EXPECT_EQ(engine::FromChars(large.data(), large.data() + large.size(), value).ec, std::errc::result_out_of_range);
  EXPECT_EQ(value, 0.1f);
  const std::string_view nan = "nan";
  EXPECT_EQ(engine::FromChars(nan.data(), nan.data() + nan.size(), value).ec, std::errc());
  EXPECT_TRUE(std::isnan(value));
}

TEST(StdCompat, ToCharsFixedWritesTheFewestDigitsThatReadBackAndNoExponent) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {20000, "20000"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {-2.75, "-2.75"},
      {0.3, "0.3"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e-5, "0.00001"},
      {123456789012.0, "123456789012"},
      {1e21, "1000000000000000000000"},
  };
  for (const auto& c : cases) {
    char text[64];
    const auto [end, error] = engine::ToCharsFixed(text, text + sizeof text, c.value);
    ASSERT_EQ(error, std::errc()) << c.text;
    EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(end - text)), c.text);
  }
  // A float in its own precision: 1.2f as a double is 1.2000000476837158.
  const struct {
    float value;
    std::string_view text;
  } floats[] = {{1.2f, "1.2"}, {0.85f, "0.85"}, {1.0f / 3.0f, "0.33333334"}, {-7.0f, "-7"}};
  for (const auto& c : floats) {
    char text[64];
    const auto [end, error] = engine::ToCharsFixed(text, text + sizeof text, c.value);
    ASSERT_EQ(error, std::errc()) << c.text;
    EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(end - text)), c.text);
  }
  char small[3];
  EXPECT_EQ(engine::ToCharsFixed(small, small + sizeof small, 12.5).ec, std::errc::value_too_large);
}

TEST(StdCompat, BitCastKeepsEveryBit) {
  EXPECT_EQ(engine::BitCast<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(engine::BitCast<std::uint64_t>(-2.0), 0xc000000000000000ull);
  EXPECT_EQ(engine::BitCast<std::int64_t>(0xffffffffffffffffull), -1);
  EXPECT_EQ(engine::BitCast<double>(engine::BitCast<std::uint64_t>(0.1)), 0.1);
  static_assert(engine::BitCast<std::uint32_t>(-0.0f) == 0x80000000u);
}

}  // namespace
