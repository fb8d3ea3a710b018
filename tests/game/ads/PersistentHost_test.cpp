// The slot host's keep-one rule across scene loads, and what a removed host leaves behind.
#include "game/ads/PersistentHost.h"

#include <gtest/gtest.h>

#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using PersistentHostTest = AdSlotsTest;

TEST_F(PersistentHostTest, ASecondHostGoesAndTheFirstOneKeepsEveryInstance) {
  Start();
  auto* interstitial = &Interstitial();
  auto* rewarded = &Rewarded();
  auto* banner = &Banner();
  auto* mrec = &Mrec();
  auto* appOpen = &AppOpen();
  engine.GetScenes().Load("AdsCheck");
  Frames(2);
  engine.GetScenes().Load("AdsTest");
  Frames(2);
  EXPECT_EQ(engine.CountLiveObjectsWith<game::PersistentHost>(), 1);
  EXPECT_EQ(engine.FindBehaviours("InterstitialAdController").size(), 1u);
  EXPECT_EQ(&Interstitial(), interstitial);
  EXPECT_EQ(&Rewarded(), rewarded);
  EXPECT_EQ(&Banner(), banner);
  EXPECT_EQ(&Mrec(), mrec);
  EXPECT_EQ(&AppOpen(), appOpen);
  EXPECT_EQ(engine.GetLog().Count("Gathering consent."), 1u) << "the newcomer's start-up never ran";

  // The newcomer's app-open slot never subscribed: one app-state line, from the first host.
  Mark();
  engine.GetDevice().SetAppState(engine::AppState::Background);
  Frames(1);
  EXPECT_EQ(engine.GetLog().Count("App State changed to : Background", logMark), 1u);
}

TEST_F(PersistentHostTest, ADestroyedHostHearsNoMoreAppStateChanges) {
  Start();
  Between([&] { engine.Destroy(AppOpen().Owner()); });
  Mark();
  engine.GetDevice().SetAppState(engine::AppState::Background);
  Frames(1);
  EXPECT_FALSE(LoggedPrefix("App State changed to : "));
}

}  // namespace
}  // namespace ads_test
