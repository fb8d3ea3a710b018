// Escape quits, Page Up flips full screen and returns to the window the player had.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RenderState.h"
#include "engine/render/Screen.h"
#include "game/vehicle/JSExitApplication.h"
#include "support/EngineTest.h"

namespace {

using engine::Resolution;

// Runs the component against a real screen state: keys go in through Press, and results are read
// from the device's quit flag and the screen's mode and size.
class JSExitApplicationTest : public test_support::EngineTest {
 protected:
  // The reference member has to be bound here, and installing the render state now puts the screen
  // in place before Start creates the component.
  JSExitApplicationTest() : screen(engine::InstallRenderState(engine).screen) {
    // Not the headless default, so that a hard-coded full-screen size shows.
    screen.SetDisplayResolution({2560, 1440});
  }

  void Start() {
    StartScene([](engine::Engine& e) { e.CreateObject("Exit").AddComponent<game::JSExitApplication>(); });
    Frames(1);
  }

  /// Every key of KEYS goes down and up before one frame.
  void Press(const std::vector<std::string>& keys) {
    // Two passes, so that all the keys are down together before the first is let go.
    for (const auto& key : keys) engine.GetInput().SetKey(key, true);
    for (const auto& key : keys) engine.GetInput().SetKey(key, false);
    Frames(1);
  }

  Resolution Shown() const { return {screen.Width(), screen.Height()}; }

  engine::Screen& screen;
};

struct KeyCase {
  const char* what;
  std::vector<std::string> keys;
  bool quits;
  bool fullScreen;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }
};

class JSExitApplicationKeys : public JSExitApplicationTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JSExitApplicationKeys, EachKeyDoesItsOwnThing) {
  const KeyCase& c = GetParam();
  Start();
  Press(c.keys);
  // Quitting is only a recorded request, so the test runs on and can check the screen in the same
  // case.
  EXPECT_EQ(engine.GetDevice().QuitRequested(), c.quits);
  EXPECT_EQ(screen.FullScreen(), c.fullScreen);
}

// The case with both keys catches handling that stops after the first match, such as an else
// between the two checks.
INSTANTIATE_TEST_SUITE_P(, JSExitApplicationKeys,
                         ::testing::Values(KeyCase{"EscapeQuitsAndLeavesTheWindow", {"Escape"}, true, false},
                                           KeyCase{"PageUpGoesFullScreenWithoutQuitting", {"PageUp"}, false, true},
                                           KeyCase{"BothInOneFrameDoBoth", {"Escape", "PageUp"}, true, true},
                                           KeyCase{"AnotherKeyDoesNeither", {"Space"}, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(JSExitApplicationTest, PageUpTwiceGoesFullScreenAtTheDisplaySizeAndBackToTheWindow) {
  Start();
  Press({"PageUp"});
  EXPECT_TRUE(screen.FullScreen());
  EXPECT_EQ(Shown(), (Resolution{2560, 1440}));
  Press({"PageUp"});
  EXPECT_FALSE(screen.FullScreen());
  // The window size from before the first press; nothing in this test sets it.
  EXPECT_EQ(Shown(), (Resolution{1280, 720}));
}

// The size must be taken at the press that enters full screen. One remembered from the first frame
// would bring back 1280 x 720 instead of 1024 x 600.
TEST_F(JSExitApplicationTest, ReturnsToTheWindowSizeOfTheMomentFullScreenWasEntered) {
  Start();
  // The player drags the window smaller after the first frame.
  ASSERT_TRUE(screen.SetResolution(1024, 600, false));
  Press({"PageUp"});
  Press({"PageUp"});
  EXPECT_FALSE(screen.FullScreen());
  EXPECT_EQ(Shown(), (Resolution{1024, 600}));
}

}  // namespace
