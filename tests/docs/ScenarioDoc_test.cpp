// docs/scenarios.md cannot go stale: its worked example is a scenario that ctest runs, and its
// lists of profile keys and buttons are made from the code. With QUADTRAIL_WRITE_DOCS=1 the test
// writes the lists it made into the doc instead of failing (then review the change and commit it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/GameModule.h"
#include "game/level/LevelFixture.h"
#include "game/vehicle/JSCustomButton.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

const fs::path kSource = QUADTRAIL_SOURCE_DIR;
const fs::path kDoc = kSource / "docs" / "scenarios.md";
/// the worked example, as the doc shows it and as ctest runs it
const fs::path kExample = kSource / "tests" / "scenarios" / "guide" / "first-level.scn";

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The text between the doc's lines "<!-- begin NAME -->" and "<!-- end NAME -->", which
/// hold a generated part; none when the markers are missing.
struct Section {
  std::size_t from = std::string::npos, to = std::string::npos;
  bool Found() const { return from != std::string::npos && to != std::string::npos; }
};
Section Find(const std::string& doc, const std::string& name) {
  const std::string begin = "<!-- begin " + name + " -->\n", end = "<!-- end " + name + " -->\n";
  Section s;
  const std::size_t b = doc.find(begin);
  if (b == std::string::npos) return s;
  s.from = b + begin.size();
  s.to = doc.find(end, s.from);
  return s;
}

/// Compares the doc's section NAME with MADE; with QUADTRAIL_WRITE_DOCS=1 writes MADE there.
void ExpectSection(const std::string& name, const std::string& made) {
  std::string doc = Slurp(kDoc);
  const Section s = Find(doc, name);
  ASSERT_TRUE(s.Found()) << kDoc << " has no lines <!-- begin " << name << " --> and <!-- end " << name << " -->";
  if (doc.compare(s.from, s.to - s.from, made) == 0) return;
  if (const char* write = std::getenv("QUADTRAIL_WRITE_DOCS"); write && std::string(write) == "1") {
    doc.replace(s.from, s.to - s.from, made);
    std::ofstream(kDoc, std::ios::binary) << doc;
    return;
  }
  ADD_FAILURE() << kDoc << ": the " << name << " section is out of date; it should read\n"
                << made << "(run this test with QUADTRAIL_WRITE_DOCS=1 to write it)";
}

TEST(ScenarioDoc, TheWorkedExampleIsTheScenarioCtestRuns) {
  const std::string script = Slurp(kExample);
  ASSERT_FALSE(script.empty()) << kExample;
  std::string block = "```\n" + script + "```\n";
  ExpectSection("example", block);
}

/// Every key the profile's HEADER (game/profile/ProfileStore.h) names, with what its comment says.
std::string ProfileKeyTable(const std::string& header) {
  const std::regex key(R"re(inline constexpr std::string_view \w+ = "(\w+)";\s*///< ([^\n]*))re");
  std::string table = "| key | holds |\n|---|---|\n";
  for (auto it = std::sregex_iterator(header.begin(), header.end(), key); it != std::sregex_iterator(); ++it)
    table += "| `" + (*it)[1].str() + "` | " + (*it)[2].str() + " |\n";
  return table;
}

TEST(ScenarioDoc, TheProfileKeysAreTheOnesTheGameNames) {
  const std::string header = Slurp(kSource / "game" / "profile" / "ProfileStore.h");
  const std::regex anyKey(R"(inline constexpr std::string_view \w+ = ")");
  const auto keys = std::distance(std::sregex_iterator(header.begin(), header.end(), anyKey), std::sregex_iterator());
  const std::string table = ProfileKeyTable(header);
  ASSERT_GT(keys, 0) << "the profile header changed its form";
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), keys + 2)
      << "every key in the header needs its meaning beside it (///<), which the doc shows:\n"
      << table;
  ExpectSection("profile keys", table);
}

void CollectButtons(GameObject& o, std::vector<std::string>& paths) {
  if (o.GetComponent<engine::Button>() || o.GetComponent<game::JSCustomButton>()) paths.push_back(o.Path());
  for (GameObject* child : o.Children()) CollectButtons(*child, paths);
}

/// PATHS (under one group) as a list in the order they came, those that differ only in their
/// numbers (Level1 ... Level20) folded into the first and the last.
std::string Folded(const std::vector<std::string>& paths) {
  const std::regex number(R"(\d+)");
  std::vector<std::pair<std::string, std::vector<std::string>>> shapes;
  for (const std::string& path : paths) {
    const std::string shape = std::regex_replace(path, number, "#");
    auto it = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == shape; });
    if (it == shapes.end()) it = shapes.insert(shapes.end(), {shape, {}});
    it->second.push_back(path);
  }
  std::string out;
  for (const auto& [shape, all] : shapes) {
    out += out.empty() ? "" : ", ";
    if (all.size() > 2)
      out += "`" + all.front() + "` ... `" + all.back() + "`";
    else
      for (std::size_t i = 0; i < all.size(); ++i) out += (i ? ", `" : "`") + all[i] + "`";
  }
  return out;
}

/// The buttons each main scene's builder makes, shown or not, as a run starts the scene on a
/// fresh profile (UI buttons for `tap` and `click`, on-screen driving buttons for `button`),
/// grouped by the first two names of their paths.
std::string ButtonList() {
  std::string list;
  for (const char* scene : {"Loading", "MainMenu", "demo", "Ending"}) {
    level_test::Harness run;
    game::RegisterGame(run.engine);
    run.Start(scene);
    std::vector<std::string> paths;
    for (GameObject* root : run.engine.RootObjects()) CollectButtons(*root, paths);
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const std::string& path : paths) {
      const std::size_t first = path.find('/'), second = path.find('/', first + 1);
      const std::size_t cut = second == std::string::npos ? first : second;
      const std::string group = path.substr(0, cut);
      if (groups.empty() || groups.back().first != group) groups.push_back({group, {}});
      groups.back().second.push_back(path.substr(cut + 1));
    }
    list += "- `" + std::string(scene) + "`" + (groups.empty() ? ": none\n" : "\n");
    for (const auto& [group, names] : groups) list += "  - `" + group + "/`: " + Folded(names) + "\n";
  }
  return list;
}

TEST(ScenarioDoc, TheButtonPathsAreTheOnesTheSceneBuildersMake) { ExpectSection("buttons", ButtonList()); }

}  // namespace
