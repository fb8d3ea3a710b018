// Seeded random play against the slots: loads, shows, closes, failures, expiries, app-state
// changes, scene loads and waterfall calls, with the slots' promises checked after every step.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdWaterfall.h"
#include "tests/game/ads/AdSlotsFixture.h"

namespace ads_test {
namespace {

using engine::ads::AdError;
using engine::ads::AdFormat;
using engine::ads::FullScreenAd;
using engine::ads::FullScreenFormat;

/// What the test saw go wrong, in words.
struct Watch {
  bool inFrame = false;
  std::optional<std::string> handlerUnit;  // the ad whose close or failed-open handlers run now
  std::vector<std::string> handlerLoads;
  std::vector<std::string> faults;

  void Delivered(std::string_view what) {
    if (!inFrame) faults.push_back(std::string(what) + " delivered outside a frame");
  }
  void LoadAsked(const std::string& unit) {
    if (handlerUnit) handlerLoads.push_back(unit);
  }
  /// full-screen ads opened and not yet closed: a player never sees two at once
  int upNow = 0;

  /// What one ad has done; each ad opens at most once and then closes, or fails to open, once.
  struct AdLife {
    bool opened = false;
    bool ended = false;
  };

  void Opened(AdLife& life, const std::string& unit) {
    if (life.opened) faults.push_back(unit + " opened twice");
    life.opened = true;
    if (++upNow > 1) faults.push_back(unit + " opened while another full-screen ad was up");
  }
  void Ended(AdLife& life, const std::string& unit, bool closed) {
    if (life.ended) faults.push_back(unit + " closed or failed to open a second time");
    if (closed && !life.opened) faults.push_back(unit + " closed without having opened");
    if (!closed && life.opened) faults.push_back(unit + " failed to open after it had opened");
    if (closed && life.opened && !life.ended) --upNow;
    life.ended = true;
  }

  /// Subscribed before the slot's own handlers ...
  void Before(FullScreenAd& ad, const std::string& unit) {
    auto life = std::make_shared<AdLife>();
    ad.Opened.Subscribe([this, life, unit] { Opened(*life, unit); });
    ad.Closed.Subscribe([this, life, unit] { Ended(*life, unit, true); });
    ad.FailedToOpen.Subscribe([this, life, unit](const AdError&) { Ended(*life, unit, false); });
    ad.Opened.Subscribe([this] { Delivered("opened"); });
    ad.ImpressionRecorded.Subscribe([this] { Delivered("impression"); });
    ad.Paid.Subscribe([this](const engine::ads::AdValue&) { Delivered("paid"); });
    ad.Closed.Subscribe([this, unit] { Begin("closed", unit); });
    ad.FailedToOpen.Subscribe([this, unit](const AdError&) { Begin("failed to open", unit); });
  }
  /// ... and these after them.
  void After(FullScreenAd& ad) {
    ad.Closed.Subscribe([this] { End("closed"); });
    ad.FailedToOpen.Subscribe([this](const AdError&) { End("failed to open"); });
  }
  void Begin(std::string_view what, const std::string& unit) {
    Delivered(what);
    handlerUnit = unit;
    handlerLoads.clear();
  }
  void End(std::string_view what) {
    if (handlerLoads != std::vector<std::string>{*handlerUnit}) {
      std::string loads;
      for (const auto& l : handlerLoads) loads += " " + l;
      faults.push_back(std::string(what) + " handler of " + *handlerUnit + " asked for" + (loads.empty() ? " none" : loads));
    }
    handlerUnit.reset();
  }
};

/// The simulated network behind a window through which the test watches every answer.
class WatchedSdk final : public engine::ads::AdSdk {
 public:
  WatchedSdk(engine::Engine& engine, engine::ads::SimulatedAdSettings settings, Watch& watch)
      : network_(engine, std::move(settings)), watch_(watch) {}
  engine::ads::SimulatedAdNetwork& Network() { return network_; }

  void Initialize(std::function<void(std::optional<engine::ads::InitializationStatus>)> done) override {
    network_.Initialize([this, done](std::optional<engine::ads::InitializationStatus> status) {
      watch_.Delivered("initialization");
      if (done) done(std::move(status));
    });
  }
  void SetDeliverEventsOnMainThread(bool mainThread) override { network_.SetDeliverEventsOnMainThread(mainThread); }
  void SetTestDeviceIds(std::vector<std::string> ids) override { network_.SetTestDeviceIds(std::move(ids)); }
  void Load(FullScreenFormat format, const std::string& adUnitId, const engine::ads::AdRequest& request,
            engine::ads::FullScreenLoadDone done) override {
    watch_.LoadAsked(adUnitId);
    network_.Load(format, adUnitId, request,
                  [this, adUnitId, done](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                    watch_.Delivered("load");
                    std::shared_ptr<FullScreenAd> keep = ad;
                    if (keep) watch_.Before(*keep, adUnitId);
                    done(std::move(ad), std::move(error));
                    if (keep) watch_.After(*keep);
                  });
  }
  std::shared_ptr<engine::ads::BannerView> CreateBannerView(const std::string& adUnitId, engine::ads::BannerSize size,
                                                            engine::ads::BannerPosition position) override {
    auto view = network_.CreateBannerView(adUnitId, size, position);
    view->Loaded.Subscribe([this] { watch_.Delivered("banner load"); });
    view->FailedToLoad.Subscribe([this](const AdError&) { watch_.Delivered("banner failure"); });
    return view;
  }
  bool IsShowingFullScreenAd() const override { return network_.IsShowingFullScreenAd(); }
  engine::ads::ConsentService& Consent() override { return network_.Consent(); }
  void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override {
    network_.OpenAdInspector([this, done](std::optional<AdError> error) {
      watch_.Delivered("ad inspector");
      if (done) done(std::move(error));
    });
  }

 private:
  engine::ads::SimulatedAdNetwork network_;
  Watch& watch_;
};

/// Lines that only completions and events write: never between frames.
constexpr std::string_view kEventLines[] = {
    "Interstitial ad loaded with response : ", "Interstitial ad failed to load an ad with error : ",
    "Interstitial Ad full screen content closed.", "Interstitial ad failed to open full screen content with error : ",
    "Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : ",
    "Rewarded Ad full screen content closed.", "Rewarded ad failed to open full screen content with error : ",
    "Rewarded ad granted a reward: ", "Rewarded Ad High Start", "Rewarded Ad Low Start", "Unexpected error: ",
    "Banner view loaded an ad with response : ", "App open ad loaded with response : ",
    "App open ad failed to load an ad with error : ", "App open ad paid ", "App open ad recorded an impression.",
    "App open ad full screen content opened.", "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ", "AppOpen is ", "App State changed to : ",
    "Adapter ", "Ad SDK initialization ", "Ad SDK consent updated: ", "Failed to gather consent with error: ",
    "Privacy form opened successfully.", "Failed to show consent privacy form with error: ", "Ad Inspector opened",
    "Ad Inspector failed"};

/// Every error line the slots may write: exact texts, and prefixes followed by an error's text.
constexpr std::string_view kErrorLines[] = {
    "Interstitial ad is not ready yet.", "Rewarded ad is not ready yet.", "App open ad is not ready yet.",
    "Ad SDK initialization failed.",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Unexpected error: App open ad load event fired with  null ad and null error."};
constexpr std::string_view kErrorPrefixes[] = {
    "Interstitial ad failed to load an ad with error : ", "Rewarded ad failed to load an ad with error : ",
    "App open ad failed to load an ad with error : ", "Interstitial ad failed to open full screen content with error : ",
    "Rewarded ad failed to open full screen content with error : ",
    "App open ad failed to open full screen content with error : ", "Failed to gather consent with error: ",
    "Failed to show consent privacy form with error: "};

class LineWatch final : public engine::LogSink {
 public:
  explicit LineWatch(Watch& watch) : watch_(watch) {}
  void Write(const engine::LogLine& line) override {
    for (std::string_view prefix : kEventLines)
      if (line.text.starts_with(prefix)) watch_.Delivered("\"" + line.text + "\"");
    if (line.level != engine::LogLevel::Error) return;
    for (std::string_view exact : kErrorLines)
      if (line.text == exact) return;
    for (std::string_view prefix : kErrorPrefixes)
      if (line.text.starts_with(prefix)) return;
    watch_.faults.push_back("unnamed error line \"" + line.text + "\"");
  }

 private:
  Watch& watch_;
};

/// One seeded sequence: an engine, the slot host, and STEPS random actions.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : rng_(seed), engine_(seed) {
    game::AdSdkStartup::initializeState = game::AdSdkStartup::InitializeState::NotStarted;
    engine::ads::SimulatedAdSettings settings;
    settings.fill.fill(0.7);
    settings.latency = std::array{0.0, 0.3, 1.5}[Pick(3)];
    settings.failOpen = 0.2;
    settings.consent = std::array{engine::ads::ConsentMode::NotRequired, engine::ads::ConsentMode::Required,
                                  engine::ads::ConsentMode::Error}[Pick(3)];
    auto& sdk = engine_.AddService<engine::ads::AdSdk>(std::make_unique<WatchedSdk>(engine_, settings, watch_));
    network_ = &static_cast<WatchedSdk&>(sdk).Network();
    engine_.AddServiceHook([n = network_] { n->DeliverDue(); });
    engine_.SetPausedQuery([n = network_] { return n->CoversGame(); });
    engine_.GetLog().AddSink(std::make_unique<LineWatch>(watch_));
    engine_.GetScenes().Register("AdsTest", game::BuildAdsTest);
    engine_.GetScenes().Register("AdsCheck", game::BuildAdsCheck);
    engine_.StartScene("AdsTest");
    Tick(1);
  }

  /// Runs one random action and returns what it was, for the failure message.
  std::string Step() {
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2: {
        int frames = 1 + static_cast<int>(Pick(40));
        Tick(frames);
        return "tick " + std::to_string(frames);
      }
      case 3:
        return Act(std::array<std::pair<const char*, std::function<void()>>, 4>{{
            {"interstitial ShowAd", [] { game::InterstitialAdController::instance->ShowAd(); }},
            {"interstitial LoadAdHigh", [] { game::InterstitialAdController::instance->LoadAdHigh(); }},
            {"interstitial LoadAdLow", [] { game::InterstitialAdController::instance->LoadAdLow(); }},
            {"interstitial DestroyAd", [] { game::InterstitialAdController::instance->DestroyAd(); }},
        }});
      case 4:
        return Act(std::array<std::pair<const char*, std::function<void()>>, 5>{{
            {"rewarded ShowAd", [] { game::RewardedAdController::instance->ShowAd(); }},
            {"rewarded LoadAdHigh", [] { game::RewardedAdController::instance->LoadAdHigh(); }},
            {"rewarded LoadAdLow", [] { game::RewardedAdController::instance->LoadAdLow(); }},
            {"rewarded DestroyAdHigh", [] { game::RewardedAdController::instance->DestroyAdHigh(); }},
            {"rewarded DestroyAdLow", [] { game::RewardedAdController::instance->DestroyAdLow(); }},
        }});
      case 5:
        return Act(std::array<std::pair<const char*, std::function<void()>>, 4>{{
            {"appopen ShowAd", [] { game::AppOpenAdController::instance->ShowAd(); }},
            {"appopen LoadAd", [] { game::AppOpenAdController::instance->LoadAd(); }},
            {"appopen DestroyAd", [] { game::AppOpenAdController::instance->DestroyAd(); }},
            {"appopen check", [] { game::AppOpenAdController::instance->YourDesiredFunction(); }},
        }});
      case 6: {
        game::BannerSlot& slot = Pick(2) ? static_cast<game::BannerSlot&>(*game::BannerViewController::instance)
                                         : *game::MRECViewController::instance;
        int size = static_cast<int>(Pick(4));
        return Act(std::array<std::pair<const char*, std::function<void()>>, 4>{{
            {"banner LoadAd", [&slot, size] { slot.LoadAd(size); }},
            {"banner ShowAd", [&slot] { slot.ShowAd(); }},
            {"banner HideAd", [&slot] { slot.HideAd(); }},
            {"banner DestroyAd", [&slot] { slot.DestroyAd(); }},
        }});
      }
      case 7: {
        Watch& w = watch_;
        auto inFrame = [&w] { w.Delivered("reward callback"); };
        engine_.RunBetweenFrames([&] { game::AdWaterfall::ShowAd({[] {}, [] {}, inFrame, [] {}}); });
        return "waterfall";
      }
      case 8:
        switch (Pick(3)) {
          case 0:
            network_->Close(true);
            return "close";
          case 1:
            network_->Close(false);
            return "close early";
          default:
            network_->ReportReward();
            return "reward";
        }
      case 9: {
        AdFormat format = engine::ads::kAdFormats[Pick(engine::ads::kAdFormatCount)];
        auto fullScreen = engine::ads::ToFullScreenFormat(format);
        switch (Pick(4)) {
          case 0:
            network_->FailNextLoad(format, "Chaos load error.");
            return "fail next load";
          case 1:
            if (fullScreen) network_->FailNextShow(*fullScreen, "Chaos show error.");
            return "fail next show";
          case 2:
            if (fullScreen) network_->ExpireHeld(*fullScreen);
            return "expire";
          default:
            network_->Settings().SetFill(format, Pick(2) ? 1.0 : 0.0);
            return "fill";
        }
      }
      case 10:
        switch (Pick(4)) {
          case 0:
            engine_.GetDevice().SetAppState(Pick(2) ? engine::AppState::Background : engine::AppState::Foreground);
            return "app state";
          case 1:
            engine_.GetDevice().SetReachability(Pick(2) ? engine::NetworkReachability::NotReachable
                                                        : engine::NetworkReachability::ReachableViaCarrierDataNetwork);
            return "reachability";
          case 2:
            engine_.GetDevice().AdvanceClock(std::chrono::minutes(30 * Pick(12)));
            return "clock";
          default:
            engine_.GetScenes().Load(Pick(2) ? "AdsCheck" : "AdsTest");
            return "scene load";
        }
      default: {
        game::AdSdkStartup& startup = *engine_.FindFirstObjectOfType<game::AdSdkStartup>();
        engine_.RunBetweenFrames([&] { Pick(2) ? startup.ShowPrivacyOptionsForm() : startup.OpenAdInspector(); });
        return "privacy form or inspector";
      }
    }
  }

  /// Every fault seen so far, and the slots' fields as they stand.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults = watch_.faults;
    auto& i = *game::InterstitialAdController::instance;
    auto& r = *game::RewardedAdController::instance;
    auto& a = *game::AppOpenAdController::instance;
    const struct {
      const char* name;
      const std::shared_ptr<FullScreenAd>& ad;
      FullScreenFormat format;
      std::string_view unit;
    } fields[] = {
        {"_interstitialAdHigh", i._interstitialAdHigh, FullScreenFormat::Interstitial, game::kInterstitialHighAdUnitId},
        {"_interstitialAdLow", i._interstitialAdLow, FullScreenFormat::Interstitial, game::kInterstitialLowAdUnitId},
        {"_rewardedAdHigh", r._rewardedAdHigh, FullScreenFormat::Rewarded, game::kRewardedHighAdUnitId},
        {"_rewardedAdLow", r._rewardedAdLow, FullScreenFormat::Rewarded, game::kRewardedLowAdUnitId},
        {"_appOpenAd", a._appOpenAd, FullScreenFormat::AppOpen, game::kAppOpenAdUnitId},
    };
    std::set<const FullScreenAd*> seen;
    for (const auto& f : fields) {
      if (!f.ad) continue;
      // The network names the unit in every response it gives.
      if (f.ad->Format() != f.format || !f.ad->ResponseInfo().ends_with(f.unit))
        faults.push_back(std::string(f.name) + " holds an ad of another slot");
      if (!seen.insert(f.ad.get()).second) faults.push_back(std::string(f.name) + " shares its ad with another field");
    }
    return faults;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  void Tick(int frames) {
    for (int f = 0; f < frames; ++f) {
      watch_.inFrame = true;
      engine_.Tick(0.1);
      watch_.inFrame = false;
    }
  }
  template <std::size_t N>
  std::string Act(const std::array<std::pair<const char*, std::function<void()>>, N>& actions) {
    const auto& [name, fn] = actions[Pick(N)];
    engine_.RunBetweenFrames(fn);
    return name;
  }

  std::mt19937 rng_;
  Watch watch_;  // before the engine: the network's queued answers point to it until the engine is gone
  engine::Engine engine_;
  engine::ads::SimulatedAdNetwork* network_ = nullptr;
};

TEST(AdSlotsChaosTest, KeepTheirPromisesThroughAThousandRandomSequences) {
  constexpr std::uint32_t kSequences = 1000;
  constexpr int kSteps = 40;
  for (std::uint32_t seed = 1; seed <= kSequences; ++seed) {
    Sequence sequence(seed);
    std::string steps;
    for (int step = 0; step < kSteps; ++step) {
      steps += (steps.empty() ? "" : ", ") + sequence.Step();
      std::vector<std::string> faults = sequence.Faults();
      ASSERT_TRUE(faults.empty()) << "seed " << seed << " after " << steps << ": " << faults.front();
    }
  }
}

}  // namespace
}  // namespace ads_test
