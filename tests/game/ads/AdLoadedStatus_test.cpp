// The optional loaded indicator of every slot: on when an ad has loaded, off on the operations
// that use up or drop the ad, and untouched by the rest.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

// The act gets the indicator as well as the fixture, for cases that must switch it on by hand
// before the operation under test.
struct StatusCase {
  const char* name;
  std::function<void(AdSlotsTest&, engine::GameObject& status)> act;
  bool on;  // the indicator afterwards
};

// GoogleTest finds this through the namespace of StatusCase, so the two must stay together;
// otherwise it would print the parameter as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// AdSlotsTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdLoadedStatusTest : public AdSlotsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AdLoadedStatusTest, FollowsTheSlotsAds) {
  Start();
  auto& status = engine.CreateObject("AdLoadedStatus");
  // Starts off, so a case that expects on has to see something switch it on. A case that expects
  // off needs it on first, through a load or by hand, or it would pass without testing anything.
  status.SetActive(false);
  // One object serves all five slots, so the final check sees the last write by any of them. It is
  // assigned before the act, so loads that complete during the act already find it.
  Interstitial().AdLoadedStatus = Rewarded().AdLoadedStatus = AppOpen().AdLoadedStatus = &status;
  Banner().AdLoadedStatus = Mrec().AdLoadedStatus = &status;
  GetParam().act(*this, status);
  EXPECT_EQ(status.ActiveSelf(), GetParam().on);
}

/// Lets every first load complete; the indicator is on from then on.
void Loaded(AdSlotsTest& t) { t.Frames(kAllLoaded); }

// The generator at the end turns each case's name into the test's suffix, so names must be unique
// and hold only characters valid in an identifier, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdLoadedStatusTest,
    ::testing::Values(StatusCase{"OnOnceLoaded", [](AdSlotsTest& t, engine::GameObject&) { Loaded(t); }, true},
                      StatusCase{"OffOnInterstitialShow",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   // No Frames call follows: running on could let another ad load
                                   // and switch the shared indicator back on before the check.
                                   t.Between([&] { t.Interstitial().ShowAd(); });
                                 },
                                 false},
                      StatusCase{"OffOnInterstitialShowWithNothingReady",
                                 [](AdSlotsTest& t, engine::GameObject& s) {
                                   // Nothing has loaded yet, so the indicator is switched on by
                                   // hand; ShowAd must turn it off even with no ad to show.
                                   s.SetActive(true);
                                   t.Between([&] { t.Interstitial().ShowAd(); });
                                 },
                                 false},
                      StatusCase{"OffOnInterstitialDestroy",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   t.Between([&] { t.Interstitial().DestroyAd(); });
                                 },
                                 false},
                      // The interstitial's load destroys a held ad inline, without the indicator ...
                      StatusCase{"KeptByInterstitialReload",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   // The expected on is the state Loaded left behind, so the case
                                   // fails if starting a reload touches the indicator.
                                   t.Between([&] { t.Interstitial().LoadAdHigh(); });
                                 },
                                 true},
                      // ... the rewarded one goes through DestroyAdHigh, which switches it off.
                      StatusCase{"OffOnRewardedReload",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   t.Between([&] { t.Rewarded().LoadAdHigh(); });
                                 },
                                 false},
                      StatusCase{"OffOnRewardedDestroyLowEvenWhenEmpty",
                                 [](AdSlotsTest& t, engine::GameObject& s) {
                                   // No ad has been loaded at this point, which shows that
                                   // DestroyAdLow switches the indicator off without first
                                   // checking that it holds one.
                                   s.SetActive(true);
                                   t.Between([&] { t.Rewarded().DestroyAdLow(); });
                                 },
                                 false},
                      StatusCase{"OffOnRewardedShow",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   t.Between([&] { t.Rewarded().ShowAd(); });
                                 },
                                 false},
                      StatusCase{"OffOnAppOpenShow",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   t.Between([&] { t.AppOpen().ShowAd(); });
                                 },
                                 false},
                      // Raised directly: the network delivers it together with the close, whose reload would hide it.
                      StatusCase{"OffWhenTheAppOpenAdOpens",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   // Loaded has to come first, because the event is raised on the
                                   // ad the slot holds. ShowAd is left out, so the change can only
                                   // come from the slot's handler for Opened.
                                   t.AppOpen()._appOpenAd->Opened.Raise();
                                 },
                                 false},
                      StatusCase{"OffOnAppOpenDestroy",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   Loaded(t);
                                   t.Between([&] { t.AppOpen().DestroyAd(); });
                                 },
                                 false},
                      StatusCase{"OnWhenABannerLoads",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   // This case requests the banner load itself instead of calling
                                   // Loaded, then runs 100 frames to let it complete.
                                   t.Between([&] { t.Banner().LoadAd(0); });
                                   t.Frames(100);
                                 },
                                 true},
                      StatusCase{"KeptByBannerHideAndShow",
                                 [](AdSlotsTest& t, engine::GameObject& s) {
                                   t.Between([&] { t.Mrec().LoadAd(0); });
                                   // Set after LoadAd and with no Frames in between, so whatever
                                   // the request did to the indicator is overwritten and only
                                   // HideAd and ShowAd are judged.
                                   s.SetActive(true);
                                   t.Between([&] {
                                     t.Mrec().HideAd();
                                     t.Mrec().ShowAd();
                                   });
                                 },
                                 true},
                      StatusCase{"OffOnBannerDestroy",
                                 [](AdSlotsTest& t, engine::GameObject&) {
                                   t.Between([&] { t.Mrec().LoadAd(0); });
                                   // Lets the load finish before the destroy. If it were still
                                   // pending, the indicator might never have been on, and the off
                                   // expected below would say nothing about DestroyAd.
                                   t.Frames(100);
                                   t.Between([&] { t.Mrec().DestroyAd(); });
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
