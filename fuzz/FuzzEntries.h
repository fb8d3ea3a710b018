// One entry point per outside input the game reads, shared by the libFuzzer targets and the
// suite's replay of their corpora and crash inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

/// Each takes one input as the fuzzer gives it and returns 0; a broken promise of the code
/// under test (a fault reported with no error line, an error of more than one line) aborts.
int LevelFile(const std::uint8_t* data, std::size_t size);
int QuadTunings(const std::uint8_t* data, std::size_t size);
int QuadStatsFile(const std::uint8_t* data, std::size_t size);
int ScenarioScript(const std::uint8_t* data, std::size_t size);
int AdSettings(const std::uint8_t* data, std::size_t size);
/// The input split at NUL bytes or line breaks into the arguments after the program name.
int CommandLine(const std::uint8_t* data, std::size_t size);
/// The input as the profile database file, opened, read, written and reopened.
int ProfileOpen(const std::uint8_t* data, std::size_t size);

/// The targets by the names of their folders under fuzz/corpus and fuzz/crashes.
struct Target {
  std::string_view name;
  int (*entry)(const std::uint8_t*, std::size_t);
};
inline constexpr Target kTargets[] = {
    {"level", LevelFile},          {"quads", QuadTunings},   {"scenario", ScenarioScript},  {"ads", AdSettings},
    {"command-line", CommandLine}, {"profile", ProfileOpen}, {"quad-stats", QuadStatsFile},
};

}  // namespace fuzz
