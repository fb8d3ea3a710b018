// The garage's figures for each quad as measured on the test track: assets/quad-stats.json,
// written by the driving report (`quadtrail_driving_report --stats FILE`, scripts/quad-stats.sh).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One quad's measured figures.
struct QuadStats {
  float topSpeed = 0.0f;  ///< km/h with W held on the flat
  float zeroTo50 = 0.0f;  ///< seconds from rest to 50 km/h
  float grip = 0.0f;      ///< g of sideways acceleration at full lock from top speed
  float weight = 0.0f;    ///< kg of the chassis body
};

/// The four bars the garage draws for one quad, each 0..1: longer is faster, quicker, grippier, heavier.
struct StatBars {
  float topSpeed = 0.0f;
  float acceleration = 0.0f;
  float grip = 0.0f;
  float weight = 0.0f;
};

/// The bars of STATS on fixed scales, so a quad's bar means the same wherever it stands in the garage.
StatBars BarsOf(const QuadStats& stats);

/// The stats file's text for ALL, one quad a line, in garage order.
std::string QuadStatsText(const std::vector<QuadStats>& all);

/// Parses TEXT, a stats file called SOURCE in error lines: a list "quads" of COUNT entries, each
/// with the four figures above 0. On a fault nothing, with ERROR set to "SOURCE: WHERE: FAULT".
std::optional<std::vector<QuadStats>> ParseQuadStats(std::string_view text, std::string_view source, std::size_t count,
                                                     std::string& error);

std::filesystem::path QuadStatsFile();

/// The shipped figures for COUNT quads, or nothing with the one line in ERROR.
std::optional<std::vector<QuadStats>> LoadQuadStats(const std::filesystem::path& file, std::size_t count,
                                                    std::string& error);

}  // namespace game
