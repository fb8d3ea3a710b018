// Completions of the full-screen loads: a broken answer, overlapping requests, and first loads
// that wait for scaled time.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdUnitIds.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;

/// An ad SDK whose loads complete, in the next frame, with neither an ad nor an error, as a
/// broken network may. Nothing else of it is used.
class BrokenLoadsSdk final : public engine::ads::AdSdk {
 public:
  void Initialize(std::function<void(std::optional<engine::ads::InitializationStatus>)>) override {}
  void SetDeliverEventsOnMainThread(bool) override {}
  void SetTestDeviceIds(std::vector<std::string>) override {}
  void Load(engine::ads::FullScreenFormat, const std::string&, const engine::ads::AdRequest&,
            engine::ads::FullScreenLoadDone done) override {
    // Only stores the callback, so that no load completes inside the call that asked for it.
    pending_.push_back(std::move(done));
  }
  std::shared_ptr<engine::ads::BannerView> CreateBannerView(const std::string&, engine::ads::BannerSize,
                                                            engine::ads::BannerPosition) override {
    return nullptr;
  }
  bool IsShowingFullScreenAd() const override { return false; }
  /// The slots under test never ask.
  engine::ads::ConsentService& Consent() override { std::abort(); }
  void OpenAdInspector(std::function<void(std::optional<engine::ads::AdError>)>) override {}

  void Deliver() {
    // The batch is moved out before it runs: a callback that asks for another load would otherwise
    // grow the vector being walked. A moved-from vector has no promised content, hence the clear.
    // Such a new request waits for the next Deliver.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& done : due) done(nullptr, std::nullopt);
  }

 private:
  std::vector<engine::ads::FullScreenLoadDone> pending_;
};

// The load and empty functions reach the controllers through their static instances, so they may
// run only once the scene has created them, not while the table is built.
struct BrokenCase {
  const char* name;
  std::function<void()> load;
  std::string_view error;
  std::function<bool()> empty;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenLoadTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLoadTest, WritesTheUnexpectedErrorAndKeepsTheFieldEmpty) {
  engine::Engine engine;
  // The service is in place before the scene starts, so the controllers meet this SDK and no
  // other. The engine owns it, and the reference lasts as long as the engine does.
  auto& sdk = engine.AddService<engine::ads::AdSdk>(std::make_unique<BrokenLoadsSdk>());
  // Answers the waiting loads as part of a tick. The cast is valid because the object added above
  // is a BrokenLoadsSdk.
  engine.AddServiceHook([&] { static_cast<BrokenLoadsSdk&>(sdk).Deliver(); });
  engine.GetScenes().Register("Slots", [](engine::Engine& e) {
    auto& host = e.CreateObject("Slots");
    host.AddComponent<game::InterstitialAdController>();
    host.AddComponent<game::RewardedAdController>();
    host.AddComponent<game::AppOpenAdController>();
  });
  ASSERT_TRUE(engine.StartScene("Slots"));
  // One tick settles the new scene, the load is then asked for between frames, and the second tick
  // delivers its empty answer.
  engine.Tick(kFrame);
  engine.RunBetweenFrames(GetParam().load);
  engine.Tick(kFrame);
  EXPECT_TRUE(engine.GetLog().ContainsError(GetParam().error));
  EXPECT_TRUE(GetParam().empty());
}

// Covers one load from each of the three controllers. The app open text has two spaces before
// "null", and the expected string has to keep them to match the log.
INSTANTIATE_TEST_SUITE_P(
    Slots, BrokenLoadTest,
    ::testing::Values(BrokenCase{"InterstitialLow", [] { game::InterstitialAdController::instance->LoadAdLow(); },
                                 "Unexpected error: Interstitial load event fired with null ad and null error.",
                                 [] { return !game::InterstitialAdController::instance->_interstitialAdLow; }},
                      BrokenCase{"RewardedHigh", [] { game::RewardedAdController::instance->LoadAdHigh(); },
                                 "Unexpected error: Rewarded load event fired with null ad and null error.",
                                 [] { return !game::RewardedAdController::instance->_rewardedAdHigh; }},
                      BrokenCase{"AppOpen", [] { game::AppOpenAdController::instance->LoadAd(); },
                                 "Unexpected error: App open ad load event fired with  null ad and null error.",
                                 [] { return !game::AppOpenAdController::instance->_appOpenAd; }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Both functions take the fixture, because the table is built before any test object exists. The
// field comes back as a shared_ptr, null while the slot is empty.
struct OverlapCase {
  const char* name;
  std::function<void(AdSlotsTest&)> load;
  std::function<std::shared_ptr<engine::ads::FullScreenAd>(AdSlotsTest&)> field;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlappingLoadsTest : public AdSlotsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingLoadsTest, BothCompleteAndTheFieldKeepsTheLaterAd) {
  const OverlapCase& c = GetParam();
  Start();
  Mark();
  // The same load is asked for twice, 30 frames apart with nothing cleared in between; the 100
  // frames after that let both answers arrive.
  Between([&] { c.load(*this); });
  Frames(30);
  Between([&] { c.load(*this); });
  Frames(100);
  std::vector<std::string> loaded;
  for (const std::string& line : LinesSinceMark())
    if (line.find("loaded with response : ") != std::string::npos) loaded.push_back(line);
  ASSERT_EQ(loaded.size(), 2u) << "the second request is not refused";
  ASSERT_TRUE(c.field(*this));
  // Each completion line ends with its ad's response info, which tells which ad the field holds.
  // The second check matters as much as the first: if both ads had the same info, a match with the
  // last line would prove nothing.
  EXPECT_TRUE(loaded.back().ends_with(c.field(*this)->ResponseInfo()));
  EXPECT_FALSE(loaded.front().ends_with(c.field(*this)->ResponseInfo()));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, OverlappingLoadsTest,
    ::testing::Values(OverlapCase{"InterstitialHigh", [](AdSlotsTest& t) { t.Interstitial().LoadAdHigh(); },
                                  [](AdSlotsTest& t) { return t.Interstitial()._interstitialAdHigh; }},
                      OverlapCase{"RewardedLow", [](AdSlotsTest& t) { t.Rewarded().LoadAdLow(); },
                                  [](AdSlotsTest& t) { return t.Rewarded()._rewardedAdLow; }}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

using FirstLoadsTest = AdSlotsTest;

TEST_F(FirstLoadsTest, AndTheReadinessCheckWaitWhileTimeStands) {
  // Stopped before Start, so no scaled time passes from the scene's first frame on.
  engine.GetTime().SetTimeScale(0.0);
  Start();
  // Twenty seconds' worth of frames, well past every first load if they ran on unscaled time.
  Frames(20 * 60);
  EXPECT_TRUE(LoadsSinceMark().empty());
  EXPECT_FALSE(Logged("This function is repeated every 4 seconds."));
  engine.GetTime().SetTimeScale(1.0);
  // Two seconds of scaled time and two frames to spare: only the app open ad is due.
  Frames(2 * 60 + 2);
  EXPECT_THAT(LoadsSinceMark(), ElementsAre(Id(game::kAppOpenAdUnitId)));
  // Three more seconds make five in all, when both interstitial and both rewarded tiers follow in
  // this order. The frozen stretch counts for nothing.
  Frames(3 * 60);
  EXPECT_THAT(LoadsSinceMark(), ElementsAre(Id(game::kAppOpenAdUnitId), Id(game::kInterstitialHighAdUnitId),
                                            Id(game::kInterstitialLowAdUnitId), Id(game::kRewardedHighAdUnitId),
                                            Id(game::kRewardedLowAdUnitId)));
}

}  // namespace
}  // namespace ads_test
