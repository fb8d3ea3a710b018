// Keys pick which one of the listed behaviours is switched on.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/vehicle/JSToggleScripts.h"
#include "support/EngineTest.h"

namespace {

/// Any behaviour the list may switch.
class Switched : public engine::Behaviour {};

// One run: the keys pressed frame by frame, and which of the three behaviours must be on
// afterwards. All three start switched on, so an untouched list reads true, true, true.
struct ToggleCase {
  const char* what;
  /// keys that go down, one list per frame
  std::vector<std::vector<std::string>> frames;
  std::array<bool, 3> enabled;
  friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.what; }
};

class JSToggleScriptsTest : public test_support::EngineTest, public ::testing::WithParamInterface<ToggleCase> {
 protected:
  // Makes three behaviours in every case but lists only the first few, bound to Alpha1 upwards.
  // With zero entries the behaviours still exist, which lets a test see that unlisted ones are
  // left alone.
  void Start(int entries) {
    StartScene([this, entries](engine::Engine& e) {
      auto& holder = e.CreateObject("Toggles");
      auto& toggles = holder.AddComponent<game::JSToggleScripts>();
      for (int i = 0; i < 3; ++i) {
        auto& s = e.CreateObject("Script" + std::to_string(i + 1)).AddComponent<Switched>();
        scripts[static_cast<std::size_t>(i)] = &s;
        if (i < entries) toggles.scriptToggles.push_back({&s, "Alpha" + std::to_string(i + 1)});
      }
    });
    Frames(1);
  }

  // All keys go down before any is let go, so one frame sees them together. With Alpha1 and Alpha3
  // the list is walked in order: the first entry leaves only behaviour 1 on, then the third leaves
  // only behaviour 3 on.
  void Press(const std::vector<std::string>& keys) {
    for (const auto& key : keys) engine.GetInput().SetKey(key, true);
    for (const auto& key : keys) engine.GetInput().SetKey(key, false);
    Frames(1);
  }

  std::array<bool, 3> Enabled() const { return {scripts[0]->Enabled(), scripts[1]->Enabled(), scripts[2]->Enabled()}; }

  std::array<Switched*, 3> scripts{};
};

TEST_P(JSToggleScriptsTest, ThreeEntriesOnKeys1To3) {
  const ToggleCase& c = GetParam();
  Start(3);
  // Each inner list gets a frame of its own, so a later press acts on the state the earlier one
  // left.
  for (const auto& keys : c.frames) Press(keys);
  EXPECT_EQ(Enabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    , JSToggleScriptsTest,
    ::testing::Values(ToggleCase{"PressingTwoLeavesOnlyTheSecondOn", {{"Alpha2"}}, {false, true, false}},
                      ToggleCase{"PressingTwoAgainChangesNothing", {{"Alpha2"}, {"Alpha2"}}, {false, true, false}},
                      ToggleCase{
                          "OneAndThreeInOneFrameTheLastInTheListDecides", {{"Alpha1", "Alpha3"}}, {false, false, true}},
                      ToggleCase{"ASwitchedOffBehaviourComesBackOn", {{"Alpha1"}, {"Alpha3"}}, {false, false, true}},
                      ToggleCase{"AKeyOfNoEntryChangesNothing", {{"Alpha4"}}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(JSToggleScriptsTest, AnEmptyListIgnoresEveryKey) {
  Start(0);
  Press({"Alpha1", "Alpha2", "Alpha3"});
  EXPECT_EQ(Enabled(), (std::array<bool, 3>{true, true, true}));
}

}  // namespace
