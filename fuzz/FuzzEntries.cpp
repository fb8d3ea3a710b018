// The fuzzed entry points: each input goes through the very calls main and the scenes make.
#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScenarioScript.h"
#include "engine/services/ads/SimulatedAdSettings.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameModule.h"
#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/QuadStats.h"

namespace fuzz {
namespace {

// Feeds raw fuzzer bytes to the game's parsers and its profile store, and aborts when one breaks
// its promise, which the fuzzer records as a crash. Each entry takes its bytes as an unowned text
// view, hands it to one parser and, if the input is refused, passes the error to a shared check.
// The script entry also checks accepted scripts against the command table, and the profile entry
// works on a real file. The command runner and the temporary folder are made on first use and
// outlive the single input.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A refused input must say why, in one line once the log has escaped it.
void ExpectOneLine(const std::string& error) {
  // Emptiness is tested on the raw error but line breaks on the escaped text, so an error may
  // quote a raw line break as long as escaping removes it.
  const std::string line = engine::EscapeControl(error);
  if (error.empty() || line.find('\n') != std::string::npos) std::abort();
}

}  // namespace

int LevelFile(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!game::ParseLevel(Text(data, size), "level.json", error)) ExpectOneLine(error);
  return 0;
}

int QuadTunings(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!game::ParseQuadCatalogue(Text(data, size), "quads.json", error)) ExpectOneLine(error);
  return 0;
}

int QuadStatsFile(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!game::ParseQuadStats(Text(data, size), "quad-stats.json", 5, error)) ExpectOneLine(error);
  return 0;
}

int ScenarioScript(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and shared by later ones; it is never deleted, so no destructor runs
  // at exit.
  static const engine::ScenarioRunner* runner = [] {
    auto* made = new engine::ScenarioRunner;
    game::AddAllScenarioCommands(made->Commands());
    return made;
  }();
  std::string error;
  const auto script = engine::ParseScript(Text(data, size), "fuzz.scn", error);
  if (!script)
    ExpectOneLine(error);
  else if (auto malformed = runner->Check(*script))
    ExpectOneLine(*malformed);
  return 0;
}

int AdSettings(const std::uint8_t* data, std::size_t size) {
  const auto settings = engine::ads::ParseAdSettings(Text(data, size));
  if (const auto* error = std::get_if<std::string>(&settings)) ExpectOneLine(*error);
  return 0;
}

int CommandLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"quadtrail"};
  std::string word;
  for (const char c : Text(data, size)) {
    // Empty words are kept: a, NUL, NUL, b becomes "a", "" and "b".
    if (c == '\0' || c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word needs no separator after it, so empty input still yields one empty argument.
  words.push_back(word);
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must not change or grow from here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const app::ParseResult parsed = app::ParseCommandLine(static_cast<int>(words.size()), argv.data());
  // A stop with exit code 0 is no fault, so its message is not held to one line.
  if (!parsed.options && parsed.exitCode != 0) ExpectOneLine(parsed.message);
  return 0;
}

int ProfileOpen(const std::uint8_t* data, std::size_t size) {
  // The process id keeps fuzzers running side by side out of each other's files.
  static const std::filesystem::path folder = [] {
    auto made = std::filesystem::temp_directory_path() / ("quadtrail-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  std::error_code ignored;
  // Clears whatever earlier inputs left, so that a crash depends on this input alone.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  const std::filesystem::path file = folder / "profile.db";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the store opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Log log;
  std::string error;
  // The second pass opens what the first one left behind; the store is closed at the end of each
  // pass.
  for (int pass = 0; pass < 2; ++pass) {
    std::unique_ptr<engine::KeyValueStore> store = engine::OpenSqliteStore(file, log, &error);
    // Whatever the file held, the store opens: a damaged one is moved aside for an empty one.
    if (!store) {
      std::fprintf(stderr, "fuzz profile: %s\n", error.c_str());
      std::abort();
    }
    // The values don't matter here: reading every key as an integer only has to survive whatever
    // type the file gave it.
    for (const std::string& key : store->Keys()) store->GetInt(key);
    store->SetInt("coins", 1500);
    if (store->GetInt("coins") != 1500) std::abort();
  }
  for (const engine::LogLine& line : log.Lines())
    if (line.text.find('\n') != std::string::npos) std::abort();
  return 0;
}

}  // namespace fuzz
