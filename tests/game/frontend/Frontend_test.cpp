// The menu's behaviours where a player's taps cannot reach the case: the unlock's ends, a mode
// the game lacks, the attention animation, the review prompt on a second visit, the volumes heard.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Animator.h"
#include "game/content/LevelData.h"
#include "game/content/QuadCatalogue.h"
#include "game/frontend/MenuScreen.h"
#include "game/frontend/MyReviewManager.h"
#include "game/frontend/PlayScreen.h"
#include "game/frontend/QualityScript.h"
#include "game/frontend/SoundScript.h"
#include "game/level/LevelFixture.h"

namespace {

using game::PlayScreen;

// Tests usually write the profile first, call Begin once, and then use Menu or Garage to get a
// fresh screen that reads those keys. Calls into the screen go through Between, which runs them
// outside a frame.
class MenuTest : public level_test::GameTest {
 protected:
  /// The menu built afresh over the profile as it stands, through its first frame.
  PlayScreen& Menu() {
    // Loading the scene again replaces the earlier menu, so a PlayScreen kept from before this
    // call must not be used afterwards.
    engine.GetScenes().Load("MainMenu");
    Frames(2);
    PlayScreen* screen = PlayScreen::instance.GetLive();
    EXPECT_TRUE(screen);
    return *screen;
  }
  /// The menu built afresh with its garage panel open; null if the garage did not come up.
  game::MenuScreen* Garage() {
    PlayScreen& screen = Menu();
    // The garage comes up only once its panel is active, so the panel is opened first and a frame
    // is run before the instance is asked for.
    Between([&] { screen.VehiclePanel->SetActive(true); });
    Frames(1);
    return game::MenuScreen::instance.GetLive();
  }
  void Begin() {
    // The game is registered before the start, because Start looks up the MainMenu scene by name.
    game::RegisterGame(engine);
    Start("MainMenu");
    Frames(1);
  }
};

TEST_F(MenuTest, UnlockOneLevelCountsZeroAsOneAndStopsAtTwenty) {
  Begin();
  const struct { int before, after; } cases[] = {{0, 2}, {1, 2}, {19, 20}, {20, 20}};
  PlayScreen& screen = Menu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // The key is written while the same screen stands, so UnlockOneLevel has to read the profile
    // at each call and not a number kept from when the menu was built.
    Profile().SetInt(ProfileKeys::LockNumber, c.before);
    Between([&] { screen.UnlockOneLevel(); });
    EXPECT_EQ(Profile().GetInt(ProfileKeys::LockNumber), c.after);
    // Levels count from 1 and the list from 0: after unlocking level 2, entry 1 has to be active.
    EXPECT_TRUE(screen.LetsPlay[c.after - 1]->ActiveSelf()) << "the list is built again";
  }
}

TEST_F(MenuTest, ModesContinueWithAModeTheGameLacksStartsNothing) {
  Begin();
  PlayScreen& screen = Menu();
  // Written straight into the profile, since 3 lies outside the modes 0..2. It is read as -1,
  // which matches no mode.
  Profile().SetInt(ProfileKeys::Modes, 3);
  Profile().SetInt(ProfileKeys::LevelNumber, 5);
  Between([&] { screen.ModesContinue(); });
  EXPECT_FALSE(screen.loading->ActiveSelf());
  EXPECT_FALSE(screen.Level->ActiveSelf());
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 5);
  EXPECT_TRUE(engine.GetLog().ContainsError("Profile key \"Modes\" holds 3, outside 0..2; using -1."));
  // The wait is longer than the start delay, so a scene load that had been scheduled in spite of
  // the error would show itself here.
  Seconds(6.0);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MenuTest, AFreeModePlaysNoLevelAndLoadsTheLevelSceneFiveSecondsOn) {
  Begin();
  PlayScreen& screen = Menu();
  Profile().SetInt(ProfileKeys::LevelNumber, 7);
  // Modes makes the choice and ModesContinue acts on it, so they have to be called in this order.
  Between([&] {
    screen.Modes(2);
    screen.ModesContinue();
  });
  // The 7 stored above is overwritten: level 0 marks a run without a level.
  EXPECT_EQ(Profile().GetInt(ProfileKeys::LevelNumber), 0);
  EXPECT_TRUE(screen.loading->ActiveSelf());
  const double took = ScaledSecondsUntilScene("demo", 6.0);
  EXPECT_NEAR(took, PlayScreen::kStartDelay, 0.05);
}

TEST_F(MenuTest, OnlyTheChosenLevelIsAnimatedAndTheHighestOpenOneAtBuild) {
  Profile().SetInt(ProfileKeys::onlyone, 1);
  Profile().SetInt(ProfileKeys::LockNumber, 7);
  Begin();
  PlayScreen& screen = Menu();
  // Returns the numbers, counted from 1, of all levels whose animator is on. Comparing the whole
  // list also proves that every other level is still.
  auto animated = [&] {
    std::vector<int> on;
    for (int k = 0; k < game::kLevelCount; ++k)
      if (screen.levels[k]->GetComponent<engine::Animator>()->Enabled()) on.push_back(k + 1);
    return on;
  };
  EXPECT_EQ(animated(), std::vector<int>{7});
  Between([&] {
    // Choosing a level and moving the animation are two calls; after both, 7 has to be off as well
    // as 3 on.
    screen.level(3);
    screen.LevelAnim();
  });
  EXPECT_EQ(animated(), std::vector<int>{3});
}

TEST_F(MenuTest, TheReviewPromptOfASecondVisitIsItsOwnAndNoneIsLeftPointingAtAFreedOne) {
  Profile().SetInt(ProfileKeys::onlyone, 1);
  Profile().SetInt(ProfileKeys::LockNumber, 2);
  Begin();
  Menu();
  ASSERT_TRUE(game::MyReviewManager::instance.GetLive());
  Seconds(1.0);
  EXPECT_EQ(engine.GetService<engine::ReviewService>()->Launches().size(), 1u);
  engine.GetScenes().Load("Ending");
  Frames(2);
  // Get is asked here rather than GetLive, so the instance itself has to be empty and not merely
  // refer to something no longer alive.
  EXPECT_FALSE(game::MyReviewManager::instance.Get()) << "cleared when its prompt went";
  Menu();
  EXPECT_TRUE(game::MyReviewManager::instance.GetLive());
  Seconds(1.0);
  // The launches are counted by the engine's service, which outlives the scenes, so the second
  // visit brings the total to 2.
  EXPECT_EQ(engine.GetService<engine::ReviewService>()->Launches().size(), 2u)
      << "the second visit's menu found its own prompt registered at its first frame";
}

TEST_F(MenuTest, StoredSettingsAreHeardAndAPresetOutsideTheThreeLeavesTheEngineAlone) {
  Profile().SetInt(ProfileKeys::NewOne, 1);
  Profile().SetInt(ProfileKeys::QualityLvl, 0);
  Profile().SetFloat(ProfileKeys::BkMusic, 1.5f);
  Profile().SetFloat(ProfileKeys::FullSound, 0.4f);
  auto* quality = engine.GetService<engine::QualitySettings>();
  // The engine is put at level 1 before the menu starts, so that any write caused by the stored 0
  // would be noticed.
  ASSERT_TRUE(quality->SetQualityLevel(1));
  Begin();
  EXPECT_EQ(quality->QualityLevel(), 1);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::QualityLvl), 0);
  auto* sound = engine.FindFirstObjectOfType<game::SoundScript>();
  ASSERT_TRUE(sound);
  EXPECT_FLOAT_EQ(sound->BkMusic->Volume(), 1.0f) << "as the slider clamps it";
  EXPECT_FLOAT_EQ(engine.GetService<engine::AudioOutput>()->Volume(), 0.4f);
}

// The stored preset is the engine's from the run's first scene, wherever the run starts, and
// a preset picked in the menu is the engine's at once.
TEST(QualityPreset, TheStoredPresetHoldsFromTheFirstSceneAndAPickHoldsAtOnce) {
  // Stored values 1 and 3 become the engine's level as they are. 0 and 7 name no preset, and the
  // level is then 2.
  const struct {
    const char* scene;
    int stored, level;
  } cases[] = {{"Loading", 3, 3}, {"demo", 1, 1}, {"Ending", 3, 3}, {"demo", 0, 2}, {"Loading", 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " with " << c.stored);
    // Each case gets its own engine and profile, so a level set by one case cannot make the next
    // one pass.
    level_test::Harness t;
    game::RegisterGame(t.engine);
    t.Profile().SetInt(ProfileKeys::NewOne, 1);
    t.Profile().SetInt(ProfileKeys::QualityLvl, c.stored);
    t.Start(c.scene);
    EXPECT_EQ(t.engine.GetService<engine::QualitySettings>()->QualityLevel(), c.level) << "before the first frame";
  }
  level_test::Harness t;
  game::RegisterGame(t.engine);
  t.Profile().SetInt(ProfileKeys::NewOne, 1);
  t.Start("MainMenu");
  t.Frames(2);
  // No frames are run between the pick and the check, so the preset has to reach the engine within
  // the call itself.
  t.Between([&] { t.engine.FindFirstObjectOfType<game::QualityScript>()->HighQuality(); });
  EXPECT_EQ(t.engine.GetService<engine::QualitySettings>()->QualityLevel(), 3);
}

TEST_F(MenuTest, AGarageIndexOutsideTheFiveShowsNoQuadAndSelectsNothing) {
  Profile().SetInt(ProfileKeys::onlyone, 1);
  Profile().SetInt(ProfileKeys::player, 3);
  Begin();
  game::MenuScreen* garage = Garage();
  ASSERT_TRUE(garage);
  Between([&] {
    // The index is kept at 7 and not clamped, so SelectBrn must leave the stored player at 3 and
    // NextQuad must not step on from 7.
    garage->SetIndex(7);
    garage->SelectBrn();
    garage->NextQuad();
  });
  for (const auto& quad : garage->Quads) EXPECT_FALSE(quad->ActiveSelf());
  EXPECT_EQ(garage->selectedIndex, 7);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::player), 3);
}

TEST_F(MenuTest, TheGarageShowsEachCatalogueQuadsNameAndCardAndBrowsesThemAll) {
  Profile().SetInt(ProfileKeys::onlyone, 1);
  Begin();
  game::MenuScreen* garage = Garage();
  ASSERT_TRUE(garage);
  const game::QuadCatalogue& catalogue = game::ShippedQuads();
  // The sizes are asserted first because the loop below indexes both lists by the catalogue's
  // length.
  ASSERT_EQ(garage->Quads.size(), catalogue.size());
  ASSERT_EQ(garage->QuadsSpecs.size(), catalogue.size());
  for (std::size_t k = 0; k < catalogue.size(); ++k) {
    EXPECT_EQ(garage->Quads[k]->GetComponent<engine::Text>()->text, catalogue[k].name);
    EXPECT_EQ(garage->QuadsSpecs[k]->GetComponent<engine::Text>()->text, catalogue[k].card);
  }
  // Browsing back from the first quad reaches the catalogue's last.
  Between([&] {
    garage->SetIndex(0);
    garage->PreviousQuad();
  });
  EXPECT_EQ(garage->selectedIndex, game::kQuadCount - 1);
  EXPECT_TRUE(garage->Quads.back()->ActiveSelf());
}

TEST_F(MenuTest, ABuyThatReachesTheGarageTwicePaysOnce) {
  Profile().SetInt(ProfileKeys::onlyone, 1);
  Profile().SetInt(ProfileKeys::coins, 12000);
  Begin();
  game::MenuScreen* garage = Garage();
  ASSERT_TRUE(garage);
  Between([&] {
    garage->SetIndex(1);  // 5,000: the balance would cover it twice
    garage->QuadPurchaser();
    // The second call has to notice that quad2 is already owned: 12000 - 5000 leaves 7000, and
    // paying again would leave 2000.
    garage->QuadPurchaser();
  });
  EXPECT_EQ(Profile().GetInt(ProfileKeys::coins), 7000);
  EXPECT_EQ(Profile().GetInt(ProfileKeys::quad2), 1);
  // The balance is shown as plain digits here, without the comma that the tiers' price labels
  // carry.
  EXPECT_EQ(garage->CoinsTxt->text, "7000");
}

}  // namespace
