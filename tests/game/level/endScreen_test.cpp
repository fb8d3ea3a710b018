// The end screen: 5 s of loading with both banners, the outcome's panel and analytics event, and the ways back to the
// menu.
#include "game/level/endScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/MRECViewController.h"
#include "game/scenes/Ending.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::ads::AdCallKind;

// Runs the Ending scene with a chosen outcome, level and mode, and checks its panels, music,
// banners, analytics event, profile changes and ways out. EndingRun writes the outcome and profile
// first, and Begin then starts the scene that reads them. Tests that loop over cases build a new
// EndingRun for each one, so engine, profile and recorded calls start afresh.
// Game::Player::winlose and endScreen::EndingBool are static and outlive a run, so the constructor
// sets the former and a test that depends on a change sets the latter itself.
class EndingRun : public level_test::Harness {
 public:
  EndingRun(int winlose, int levelNumber, int modes = 0) {
    game::Player::winlose = winlose;
    Profile().SetInt(ProfileKeys::LevelNumber, levelNumber);
    Profile().SetInt(ProfileKeys::Modes, modes);
  }
  void Begin() {
    Start("Ending");
    Frames(1);
  }
  bool Shown(const std::string& name) { return engine.FindByPath("endScreen/Canvas/" + name)->ActiveInHierarchy(); }
  game::endScreen& Screen() { return *engine.FindFirstObjectOfType<game::endScreen>(); }
  /// Gives both banner slots a view, as the menu's warm-up would have.
  void LoadBanners() {
    // Both controllers are reached through their static instances, so a scene must already be
    // running when this is called.
    Between([] {
      game::BannerViewController::instance->LoadAd(0);
      game::MRECViewController::instance->LoadAd(0);
    });
    // Two simulated seconds give the requested ads time to arrive before a test counts Show calls.
    Seconds(2.0);
  }
};

class EndScreenTest : public ::testing::Test, public EndingRun {
 public:
  // Winning level 8 is the default run; tests that need another outcome build their own EndingRun.
  EndScreenTest() : EndingRun(1, 8) {}
};

TEST_F(EndScreenTest, TheOutcomeShowsAfterFiveSecondsWithItsEvent) {
  // Level 0 is included to show that the event reports the value 0 like any other level.
  const struct {
    int winlose, levelNumber;
    const char* panel;
    const char* parameter;
  } cases[] = {{1, 8, "winpanel", "Success"}, {0, 7, "losepanel", "Crashed"}, {1, 0, "winpanel", "Success"}};
  for (const auto& c : cases) {
    EndingRun t(c.winlose, c.levelNumber);
    SCOPED_TRACE(c.panel + std::string(" ") + std::to_string(c.levelNumber));
    t.Begin();
    // With the frame already run by Begin, this stops just short of 5 s; the 0.2 s step below then
    // crosses the limit, to about 5.1 s.
    t.Seconds(4.9);
    EXPECT_TRUE(t.Shown("Loading"));
    EXPECT_FALSE(t.Shown("winpanel"));
    EXPECT_FALSE(t.Shown("losepanel"));
    EXPECT_TRUE(t.analytics->Events().empty());
    t.Seconds(0.2);
    EXPECT_FALSE(t.Shown("Loading"));
    // The opposite panel is checked too, so showing both at once would fail.
    const std::string other = std::string(c.panel) == "winpanel" ? "losepanel" : "winpanel";
    EXPECT_TRUE(t.Shown(c.panel));
    EXPECT_FALSE(t.Shown(other));
    // Exactly one event must exist: a second one sent on a later frame would fail here, and the
    // index below relies on there being one.
    ASSERT_EQ(t.analytics->Events().size(), 1u);
    const auto& e = t.analytics->Events()[0];
    EXPECT_EQ(e.event, "Level_Number");
    EXPECT_EQ(e.parameter, c.parameter);
    EXPECT_EQ(e.value, c.levelNumber);
    // The same event must also reach the file in the data folder, one JSON object per line; the
    // first line is read back.
    std::ifstream file(t.folder.path() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["event"], "Level_Number");
    EXPECT_EQ(json["parameter"], c.parameter);
    EXPECT_EQ(json["value"], c.levelNumber);
  }
}

TEST_F(EndScreenTest, ALevelThatEndedFrozenArrivesWithTheTimeScaleBackAtOne) {
  // Scale 0 stands for a level that ended while paused. If it survived into this scene, scaled
  // time would stand still.
  engine.GetTime().SetTimeScale(0.0);
  Begin();
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeScale(), 1.0);
  Seconds(5.1);
  EXPECT_TRUE(Shown("winpanel"));
}

TEST_F(EndScreenTest, TheMusicTakesTheProfilesVolumeAndSilenceWhenUnset) {
  for (float volume : {0.4f, 0.0f}) {
    EndingRun t(1, 3);
    // For 0.0 the key is left unwritten, so that round tests a profile without a stored volume
    // rather than a stored zero.
    if (volume > 0.0f) t.Profile().SetFloat(ProfileKeys::BkMusic, volume);
    t.Begin();
    EXPECT_FLOAT_EQ(t.Screen().BkMusic->Volume(), volume);
    EXPECT_TRUE(t.Screen().BkMusic->loop);
    // Even at volume 0 the source is expected to be playing, only silent.
    EXPECT_TRUE(t.Screen().BkMusic->IsPlaying());
  }
}

TEST_F(EndScreenTest, BothBannersShowAtTheStartAndHideWhenAButtonLeaves) {
  const struct {
    const char* button;
    bool endingBool;
  } cases[] = {{"winpanel/NextLevelBtn", true},
               {"winpanel/MenuBtn", false},
               {"losepanel/RestartBtn", true},
               {"losepanel/MenuBtn", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    EndingRun t(std::string(c.button).starts_with("win") ? 1 : 0, 4);
    // Starting from the opposite value proves that the click sets the flag, instead of it merely
    // holding the right value already.
    game::endScreen::EndingBool = !c.endingBool;
    // The banner slots get their views first, then the end screen starts over them.
    t.Begin();
    t.LoadBanners();
    // Load only asks for the change, which happens in a later frame. The counts taken next are
    // therefore from before the new end screen starts, and each must grow by exactly one.
    t.engine.GetScenes().Load("Ending");
    const int bannerShows = t.CallsOf(AdCallKind::Show, game::kBannerAdUnitId);
    const int mrecShows = t.CallsOf(AdCallKind::Show, game::kMrecAdUnitId);
    t.Frames(2);
    EXPECT_EQ(t.CallsOf(AdCallKind::Show, game::kBannerAdUnitId), bannerShows + 1);
    EXPECT_EQ(t.CallsOf(AdCallKind::Show, game::kMrecAdUnitId), mrecShows + 1);
    t.Seconds(5.1);
    // Hide calls are counted again just before the click, so earlier ones do not matter.
    const int bannerHides = t.CallsOf(AdCallKind::Hide, game::kBannerAdUnitId);
    const int mrecHides = t.CallsOf(AdCallKind::Hide, game::kMrecAdUnitId);
    auto* button = t.engine.FindByPath(std::string("endScreen/Canvas/") + c.button)->GetComponent<engine::Button>();
    t.Between([&] { button->Click(); });
    // The loading cover is up at once, while the menu scene replaces this one only on the next
    // frame.
    EXPECT_TRUE(t.Shown("Loading"));
    EXPECT_EQ(game::endScreen::EndingBool, c.endingBool);
    EXPECT_EQ(t.CallsOf(AdCallKind::Hide, game::kBannerAdUnitId), bannerHides + 1);
    EXPECT_EQ(t.CallsOf(AdCallKind::Hide, game::kMrecAdUnitId), mrecHides + 1);
    t.Frames(1);
    EXPECT_EQ(t.Scene(), "MainMenu");
  }
}

struct SkipCase {
  int levelNumber, modes, levelAfter;
};
// In mode 0 the level goes up by one while it is below 20, so 19 becomes 20 and 20 stays. In other
// modes it stays: 7 in mode 1 is still 7. A stored -3 counts as 0 and becomes 1, while 25 counts
// as 20, gains nothing and is left stored as 25.
constexpr SkipCase kSkipCases[] = {
    {19, 0, 20}, {7, 0, 8},   {20, 0, 20}, {7, 1, 7},
    {0, 2, 0},   {25, 0, 25}, {-3, 0, 1}};  // stored outside 0..20: counted as 20 or as 0

TEST_F(EndScreenTest, TheSkipByAdPassesLevelsBelowTwentyInModeZeroOnly) {
  for (const auto& c : kSkipCases) {
    EndingRun t(0, c.levelNumber, c.modes);
    t.Begin();
    // The reward is called directly, without an ad being shown, and between frames so that no
    // update runs halfway through it.
    t.Between([&] { t.Screen().SkipLevelReward(); });
    EXPECT_EQ(t.Profile().GetInt(ProfileKeys::LevelNumber), c.levelAfter) << c.levelNumber << " " << c.modes;
    EXPECT_TRUE(game::endScreen::EndingBool);
    EXPECT_TRUE(t.Shown("Loading"));  // still the first 5 s: the skip does not touch it
    t.Frames(1);
    EXPECT_EQ(t.Scene(), "MainMenu");
  }
}

TEST_F(EndScreenTest, TheSkipByAdIsOfferedWhereItPassesALevelOnly) {
  for (const auto& c : kSkipCases) {
    EndingRun t(0, c.levelNumber, c.modes);
    t.Begin();
    t.Seconds(5.0);
    t.Frames(1);  // the offer's first frame, the one after the lose panel shows
    ASSERT_TRUE(t.Shown("losepanel"));
    // The table serves both tests: the button must show exactly where the skip would change the
    // stored level. It shows for -3, which becomes 1, but not for 25, which stays 25.
    EXPECT_EQ(t.Shown("losepanel/skipAd"), c.levelAfter != c.levelNumber) << c.levelNumber << " " << c.modes;
    EXPECT_TRUE(t.Shown("losepanel/RestartBtn"));
  }
}

TEST_F(EndScreenTest, ASecondSkipRewardBeforeTheMenuLoadsAddsNoLevel) {
  Begin();
  Between([&] {
    Screen().SkipLevelReward();
    Screen().SkipLevelReward();  // a double tap, or two reward events in one frame
  });
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
  // The fixture starts at level 8, so one counted reward gives 9; counting both would give 10.
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 9);
}

TEST_F(EndScreenTest, EscapeOpensTheQuitConfirmationWhoseButtonsQuitOrHideIt) {
  Begin();
  // The key is held for one frame and then released, so a later press is seen as a new one.
  engine.GetInput().SetKey("Escape", true);
  Frames(1);
  engine.GetInput().SetKey("Escape", false);
  Frames(1);
  ASSERT_TRUE(Shown("QuitSetting"));
  auto click = [&](const char* path) {
    auto* button =
        engine.FindByPath(std::string("endScreen/Canvas/QuitSetting/") + path)->GetComponent<engine::Button>();
    Between([&] { button->Click(); });
  };
  click("NoBtn");
  EXPECT_FALSE(Shown("QuitSetting"));
  // Hiding the panel must not ask the device to quit; only the Yes button below does that.
  EXPECT_FALSE(engine.GetDevice().QuitRequested());
  engine.GetInput().SetKey("Escape", true);
  Frames(1);
  click("YesBtn");
  EXPECT_TRUE(engine.GetDevice().QuitRequested());
}

}  // namespace
