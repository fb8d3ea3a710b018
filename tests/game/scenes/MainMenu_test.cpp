// The menu's builder as a player meets it: one balance on screen, and no button into a panel
// whose choice nothing reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/level/LevelFixture.h"
#include "game/scenes/PanelSwitch.h"

namespace {

using engine::GameObject;

// Runs fn on an object before its children, depth first. Nothing here filters on activity, so a
// caller that wants only what shows must test for it.
void Visit(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (GameObject* child : o.Children()) Visit(*child, fn);
}

class MainMenuTest : public level_test::GameTest {
 protected:
  /// The menu of a returning player with BALANCE coins, through its first frames.
  GameObject& Menu(int balance) {
    game::RegisterGame(engine);
    // The profile is filled before Start, so the scene is built from these values rather than from
    // those of a first run.
    Profile().SetInt(ProfileKeys::onlyone, 1);
    Profile().SetInt(ProfileKeys::coins, balance);
    Start("MainMenu");
    Frames(3);
    GameObject* canvas = engine.FindByPath("MainMenu");
    EXPECT_TRUE(canvas);
    return *canvas;
  }
};

TEST_F(MainMenuTest, TheBalanceIsShownOnceAndFollowsEachChangeOfTheCoins) {
  GameObject& canvas = Menu(43210);
  const auto shownWith = [&](const std::string& text) {
    std::vector<std::string> paths;
    Visit(canvas, [&](GameObject& o) {
      // The whole text must match, so a longer label that merely contains the number is not
      // counted.
      if (const auto* label = o.GetComponent<engine::Text>(); label && label->text == text && o.ActiveInHierarchy())
        paths.push_back(o.Path());
    });
    return paths;
  };
  // Comparing the full list checks count and place together: a second label showing 43210 would
  // add a path, and none would leave it empty.
  EXPECT_EQ(shownWith("43210"), std::vector<std::string>{"MainMenu/CoinsTxt"});
  Between([&] { Profile().SetInt(ProfileKeys::coins, 512); });
  // One frame is enough for the label to follow, without starting the scene again.
  Frames(1);
  EXPECT_EQ(shownWith("512"), std::vector<std::string>{"MainMenu/CoinsTxt"});
}

TEST_F(MainMenuTest, NoButtonOpensTheCarouselWhoseChoiceNothingReads) {
  GameObject& canvas = Menu(0);
  GameObject* carousel = engine.FindByPath("MainMenu/CarouselPanel");
  ASSERT_TRUE(carousel) << "the carousel stays built for scripts";
  // No activity check here, so switches on hidden panels are held to the rule too.
  Visit(canvas, [&](GameObject& o) {
    if (const auto* sw = o.GetComponent<game::PanelSwitch>()) {
      EXPECT_NE(sw->show.Get(), carousel) << o.Path() << " opens the carousel";
    }
  });
}

}  // namespace
