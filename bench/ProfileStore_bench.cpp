// Cost of profile reads and durable writes (each write is its own committed transaction).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Each benchmark call gets its own database in a new temporary folder, deleted with this object,
// so no run sees values left by another.
struct BenchStore {
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quadtrail-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so afterwards the pattern holds the
    // real folder name.
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    std::string error;
    store = engine::OpenSqliteStore(std::filesystem::path(folder) / "profile.db", log, &error);
  }
  ~BenchStore() {
    // The store goes first, so it is destroyed before its files are deleted.
    store.reset();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  engine::Log log;
  std::unique_ptr<engine::KeyValueStore> store;
};

void ProfileGetInt(benchmark::State& state) {
  BenchStore b;
  b.store->SetInt("coins", 1500);
  // DoNotOptimize keeps the compiler from dropping the unused result.
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("coins"));
}
BENCHMARK(ProfileGetInt);

void ProfileSetInt(benchmark::State& state) {
  BenchStore b;
  int coins = 0;
  // The value grows with each pass (1500, 3000, ...), so no write repeats the stored one.
  for (auto _ : state) b.store->SetInt("coins", coins += 1500);
}
BENCHMARK(ProfileSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
