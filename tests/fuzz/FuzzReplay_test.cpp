// Every kept fuzz input (the seed corpora and each crash the fuzzers found) through its entry point.
#include "fuzz/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Feeds each file's bytes to its target and expects 0 back. A crash ends the whole run.
TEST(FuzzReplay, EveryKeptInputPassesItsEntryPoint) {
  for (const fuzz::Target& target : fuzz::kTargets) {
    std::size_t replayed = 0;
    for (const char* kind : {"corpus", "crashes"}) {
      const fs::path folder = fs::path(QUADTRAIL_FUZZ_DIR) / kind / target.name;
      // A missing folder is skipped, as a target may have no crashes kept.
      if (!fs::is_directory(folder)) continue;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps line endings from being translated, so the entry point sees the exact
        // bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++replayed;
      }
    }
    // At least one file must have run, or the target would pass untested.
    EXPECT_GT(replayed, 0u) << target.name << " has no seed corpus";
  }
}

}  // namespace
