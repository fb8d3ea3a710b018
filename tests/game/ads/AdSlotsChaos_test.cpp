// Seeded random play against the slots: loads, shows, closes, failures, expiries, app-state
// changes, clock jumps, time scales, scene loads and waterfall calls, between frames and from a
// frame's steps, with what players and the network would notice checked after every step, and
// every slot holding an ad again soon after the network heals.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "game/ads/AdSlotSupport.h"
#include "game/ads/AdUnitIds.h"
#include "game/ads/AdWaterfall.h"
#include "game/ads/PersistentHost.h"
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
    FullScreenFormat format = FullScreenFormat::Interstitial;
    engine::Device::WallClock::time_point loadedAt{};
    bool opened = false;
    bool ended = false;
    int rewards = 0;
  };
  /// The ad whose events are being delivered now: opened and not yet closed.
  std::shared_ptr<AdLife> current;
  /// Every ad delivered, by address: a later ad at the same address replaces the entry.
  std::map<const FullScreenAd*, std::shared_ptr<AdLife>> lives;
  /// Closed events delivered so far.
  int closed = 0;

  /// A reward reached the game: only once, and only from a rewarded ad that opened.
  void Rewarded(std::string_view what) {
    Delivered(what);
    if (!current || current->format != FullScreenFormat::Rewarded || !current->opened)
      faults.push_back(std::string(what) + " without an opened rewarded ad");
    else if (++current->rewards > 1)
      faults.push_back(std::string(what) + " a second time for one ad");
  }

  void Opened(const std::shared_ptr<AdLife>& life, const std::string& unit) {
    if (life->opened) faults.push_back(unit + " opened twice");
    life->opened = true;
    current = life;
    if (++upNow > 1) faults.push_back(unit + " opened while another full-screen ad was up");
  }
  void Ended(AdLife& life, const std::string& unit, bool closed) {
    if (life.ended) faults.push_back(unit + " closed or failed to open a second time");
    if (closed && !life.opened) faults.push_back(unit + " closed without having opened");
    if (!closed && life.opened) faults.push_back(unit + " failed to open after it had opened");
    if (closed && life.opened && !life.ended) --upNow;
    if (closed) ++this->closed;
    if (current.get() == &life) current.reset();
    life.ended = true;
  }

  /// Subscribed before the slot's own handlers ...
  void Before(FullScreenAd& ad, const std::string& unit, engine::Device::WallClock::time_point now) {
    auto life = std::make_shared<AdLife>(AdLife{.format = ad.Format(), .loadedAt = now});
    lives[&ad] = life;
    ad.Opened.Subscribe([this, life, unit] { Opened(life, unit); });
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
      faults.push_back(std::string(what) + " handler of " + *handlerUnit + " asked for" +
                       (loads.empty() ? " none" : loads));
    }
    handlerUnit.reset();
  }
};

/// The simulated network behind a window through which the test watches every answer.
class WatchedSdk final : public engine::ads::AdSdk {
 public:
  WatchedSdk(engine::Engine& engine, engine::ads::SimulatedAdSettings settings, Watch& watch)
      : engine_(engine), network_(engine, std::move(settings)), watch_(watch) {}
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
                    if (keep) watch_.Before(*keep, adUnitId, engine_.GetDevice().Now());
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
  engine::Engine& engine_;
  engine::ads::SimulatedAdNetwork network_;
  Watch& watch_;
};

/// Lines that only completions and events write: never between frames.
constexpr std::string_view kEventLines[] = {"Interstitial ad loaded with response : ",
                                            "Interstitial ad failed to load an ad with error : ",
                                            "Interstitial Ad full screen content closed.",
                                            "Interstitial ad failed to open full screen content with error : ",
                                            "Rewarded ad loaded with response : ",
                                            "Rewarded ad failed to load an ad with error : ",
                                            "Rewarded Ad full screen content closed.",
                                            "Rewarded ad failed to open full screen content with error : ",
                                            "Rewarded ad granted a reward: ",
                                            "Rewarded Ad High Start",
                                            "Rewarded Ad Low Start",
                                            "Unexpected error: ",
                                            "Banner view loaded an ad with response : ",
                                            "App open ad loaded with response : ",
                                            "App open ad failed to load an ad with error : ",
                                            "App open ad paid ",
                                            "App open ad recorded an impression.",
                                            "App open ad full screen content opened.",
                                            "App open ad full screen content closed.",
                                            "App open ad failed to open full screen content with error : ",
                                            "AppOpen is ",
                                            "App State changed to : ",
                                            "Adapter ",
                                            "Ad SDK initialization ",
                                            "Ad SDK consent updated: ",
                                            "Failed to gather consent with error: ",
                                            "Privacy form opened successfully.",
                                            "Failed to show consent privacy form with error: ",
                                            "Ad Inspector opened",
                                            "Ad Inspector failed"};

/// Lines the reward callbacks write: one per rewarded ad watched to the end.
constexpr std::string_view kRewardLines[] = {"Rewarded ad granted a reward: ", "Rewarded Ad High Start",
                                             "Rewarded Ad Low Start"};

/// Every error line the slots may write: exact texts, and prefixes followed by an error's text.
constexpr std::string_view kErrorLines[] = {
    "Interstitial ad is not ready yet.",
    "Rewarded ad is not ready yet.",
    "App open ad is not ready yet.",
    "Ad SDK initialization failed.",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Unexpected error: App open ad load event fired with  null ad and null error."};
constexpr std::string_view kErrorPrefixes[] = {"Interstitial ad failed to load an ad with error : ",
                                               "Rewarded ad failed to load an ad with error : ",
                                               "App open ad failed to load an ad with error : ",
                                               "Interstitial ad failed to open full screen content with error : ",
                                               "Rewarded ad failed to open full screen content with error : ",
                                               "App open ad failed to open full screen content with error : ",
                                               "Failed to gather consent with error: ",
                                               "Failed to show consent privacy form with error: "};

class LineWatch final : public engine::LogSink {
 public:
  explicit LineWatch(Watch& watch) : watch_(watch) {}
  void Write(const engine::LogLine& line) override {
    for (std::string_view prefix : kEventLines)
      if (line.text.starts_with(prefix)) watch_.Delivered("\"" + line.text + "\"");
    for (std::string_view prefix : kRewardLines)
      if (line.text.starts_with(prefix)) watch_.Rewarded("\"" + line.text + "\"");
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

/// Runs what the test hands it from its own frame step, as a game behaviour's call would.
class FrameCaller final : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "ChaosFrameCaller";
  static void Describe(engine::TypeBuilder<FrameCaller>&) {}
  std::vector<std::function<void()>> pending;

 protected:
  void OnFrame() override {
    std::vector<std::function<void()>> now;
    now.swap(pending);
    for (const auto& fn : now) fn();
  }
};

/// What one waterfall call did with the flow's actions.
struct WaterfallCall {
  int beforeShow = 0;
  int reward = 0;
  int rewardCallback = 0;
  int noAd = 0;
  /// it showed an ad, whose outcome (reward as it opens, or no-ad as it fails to) is to come
  bool showed = false;
  bool Settled() const { return reward + noAd > 0; }
};

/// The longest the game keeps an app-open ad before it must load a fresh one.
constexpr auto kAppOpenTimeout = std::chrono::hours(4);
/// Seconds of game time within which every slot holds an ad again once the network heals.
constexpr double kRecoverySeconds = 10.0;

/// One seeded sequence: an engine, the slot host, and random actions.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : rng_(seed), engine_(seed) {
    game::AdSdkStartup::initializeState = game::AdSdkStartup::InitializeState::NotStarted;
    engine::ads::SimulatedAdSettings settings;
    settings.fill.fill(0.7);
    settings.latency = Latency();
    settings.failOpen = 0.2;
    settings.consent = std::array{engine::ads::ConsentMode::NotRequired, engine::ads::ConsentMode::Required,
                                  engine::ads::ConsentMode::Error}[Pick(3)];
    auto& sdk = engine_.AddService<engine::ads::AdSdk>(std::make_unique<WatchedSdk>(engine_, settings, watch_));
    network_ = &static_cast<WatchedSdk&>(sdk).Network();
    network_->SetInitSucceeds(Pick(4) != 0);
    engine_.AddServiceHook([n = network_] { n->DeliverDue(); });
    engine_.AddCoverQuery([n = network_] { return n->CoversGame(); });
    engine_.GetLog().AddSink(std::make_unique<LineWatch>(watch_));
    engine_.GetScenes().Register("AdsTest", game::BuildAdsTest);
    engine_.GetScenes().Register("AdsCheck", game::BuildAdsCheck);
    engine::GameObject& caller = engine_.CreateObject("ChaosFrameCaller");
    engine_.DontDestroyOnLoad(caller);
    caller_ = &caller.AddComponent<FrameCaller>();
    engine_.GetTime().SetTimeScale(TimeScale());
    engine_.StartScene("AdsTest");
    Tick(1);
    if (Pick(2)) {
      engine::GameObject& status = engine_.CreateObject("AdLoadedStatus");
      engine_.DontDestroyOnLoad(status);
      game::InterstitialAdController::instance->AdLoadedStatus = &status;
      game::RewardedAdController::instance->AdLoadedStatus = &status;
      game::AppOpenAdController::instance->AdLoadedStatus = &status;
      game::BannerViewController::instance->AdLoadedStatus = &status;
      game::MRECViewController::instance->AdLoadedStatus = &status;
    }
  }

  /// Runs one random action and returns what it was, for the failure message.
  std::string Step() {
    switch (Pick(13)) {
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
      case 7:
        return Act(
            std::array<std::pair<const char*, std::function<void()>>, 1>{{{"waterfall", [this] { Waterfall(); }}}});
      case 8:
        switch (Pick(3)) {
          case 0: return CloseAndSeeItClosed(true);
          case 1: return CloseAndSeeItClosed(false);
          default: network_->ReportReward(); return "reward";
        }
      case 9: {
        AdFormat format = engine::ads::kAdFormats[Pick(engine::ads::kAdFormatCount)];
        auto fullScreen = engine::ads::ToFullScreenFormat(format);
        switch (Pick(5)) {
          case 0: network_->FailNextLoad(format, "Chaos load error."); return "fail next load";
          case 1:
            if (fullScreen) network_->FailNextShow(*fullScreen, "Chaos show error.");
            return "fail next show";
          case 2:
            if (fullScreen) network_->ExpireHeld(*fullScreen);
            return "expire";
          case 3:
            network_->Settings().latency = Latency();
            return "latency " + std::to_string(network_->Settings().latency);
          default: network_->Settings().SetFill(format, Pick(2) ? 1.0 : 0.0); return "fill";
        }
      }
      case 10:
        switch (Pick(4)) {
          case 0: {
            engine::Device& device = engine_.GetDevice();
            // The round trip is the player glancing at another app, often while an ad is up.
            return Act(std::array<std::pair<const char*, std::function<void()>>, 3>{{
                {"background", [&device] { device.SetAppState(engine::AppState::Background); }},
                {"foreground", [&device] { device.SetAppState(engine::AppState::Foreground); }},
                {"background and back",
                 [&device] {
                   device.SetAppState(engine::AppState::Background);
                   device.SetAppState(engine::AppState::Foreground);
                 }},
            }});
          }
          case 1:
            engine_.GetDevice().SetReachability(Pick(2) ? engine::NetworkReachability::NotReachable
                                                        : engine::NetworkReachability::ReachableViaCarrierDataNetwork);
            return "reachability";
          case 2: {
            // Whole half hours, and the minutes either side of the interstitial's hour and the app-open's four.
            constexpr int kMinutes[] = {30, 60, 90, 180, 360, 59, 61, 239, 241};
            int minutes = kMinutes[Pick(std::size(kMinutes))];
            engine_.GetDevice().AdvanceClock(std::chrono::minutes(minutes));
            return "clock +" + std::to_string(minutes) + " min";
          }
          default: engine_.GetScenes().Load(Pick(2) ? "AdsCheck" : "AdsTest"); return "scene load";
        }
      case 11:
        switch (Pick(2)) {
          case 0: {
            double scale = TimeScale();
            engine_.GetTime().SetTimeScale(scale);
            return "time scale " + std::to_string(scale);
          }
          default: {
            bool succeeds = Pick(2) != 0;
            network_->SetInitSucceeds(succeeds);
            return succeeds ? "initialization succeeds" : "initialization fails";
          }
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
    // A second slot of a kind would load, show and answer app-state changes next to the first.
    const int hosts[] = {engine_.CountLiveObjectsWith<game::PersistentHost>(),
                         engine_.CountLiveObjectsWith<game::InterstitialAdController>(),
                         engine_.CountLiveObjectsWith<game::RewardedAdController>(),
                         engine_.CountLiveObjectsWith<game::AppOpenAdController>()};
    for (int count : hosts)
      if (count != 1) faults.push_back(std::to_string(count) + " live slot objects of one kind");
    return faults;
  }

  /// The network heals and the game goes on as it does: a menu visit loads the banners and the
  /// warm-up check fills the tiered slots; within a bounded time every slot holds an ad again.
  std::vector<std::string> HealAndRecover() {
    engine::ads::SimulatedAdSettings& s = network_->Settings();
    s.fill.fill(1.0);
    s.failOpen = 0.0;
    s.latency = 1.5;
    s.autoClose.reset();
    network_->SetInitSucceeds(true);
    engine_.GetDevice().SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine_.GetDevice().SetAppState(engine::AppState::Foreground);
    engine_.GetTime().SetTimeScale(1.0);
    // The player closes the ads the chaos left up, and those that calls still waiting for the
    // game's steps (held while an ad covers it) bring up once they run.
    for (int i = 0; i < 40; ++i) {
      Tick(1);
      network_->Close(true);
    }
    // Twice: a failure the chaos forced on a format's next load still uses up the first request.
    for (int round = 0; round < 2; ++round) {
      engine_.RunBetweenFrames([] {
        game::BannerViewController::instance->LoadAd(0);
        game::MRECViewController::instance->LoadAd(0);
      });
      engine_.GetScenes().Load("AdsCheck");
      Tick(static_cast<int>(kRecoverySeconds / 2 / kTick));
    }
    std::vector<std::string> faults = Faults();
    SeeWaterfallsSettled(faults);
    auto& i = *game::InterstitialAdController::instance;
    auto& r = *game::RewardedAdController::instance;
    auto& a = *game::AppOpenAdController::instance;
    const std::pair<const char*, bool> ready[] = {
        {"_interstitialAdHigh", game::IsReady(i._interstitialAdHigh)},
        {"_interstitialAdLow", game::IsReady(i._interstitialAdLow)},
        {"_rewardedAdHigh", game::IsReady(r._rewardedAdHigh)},
        {"_rewardedAdLow", game::IsReady(r._rewardedAdLow)},
        {"_appOpenAd", game::IsReady(a._appOpenAd)},
        {"banner", game::BannerViewController::instance->_bannerView &&
                       game::BannerViewController::instance->_bannerView->HasAd()},
        {"medium rectangle",
         game::MRECViewController::instance->_bannerView && game::MRECViewController::instance->_bannerView->HasAd()},
    };
    for (const auto& [name, isReady] : ready)
      if (!isReady)
        faults.push_back(std::string(name) + " holds no ad " + std::to_string(static_cast<int>(kRecoverySeconds)) +
                         " s after the network healed");
    return faults;
  }

 private:
  static constexpr double kTick = 0.1;  // seconds of unscaled time per frame

  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  /// seconds, from an instant answer to an hour
  double Latency() { return std::array{0.0, 0.3, 1.5, 30.0, 3600.0}[Pick(5)]; }
  double TimeScale() { return std::array{1.0, 1.0, 0.0, 0.001}[Pick(4)]; }

  void Tick(int frames) {
    for (int f = 0; f < frames; ++f) {
      watch_.inFrame = true;
      engine_.Tick(kTick);
      watch_.inFrame = false;
      SeeShows();
    }
  }
  /// Runs the chosen action between frames, as a script or a tap would, or from a frame step.
  template <std::size_t N>
  std::string Act(const std::array<std::pair<const char*, std::function<void()>>, N>& actions) {
    const auto& [name, fn] = actions[Pick(N)];
    if (Pick(2)) {
      engine_.RunBetweenFrames(fn);
      SeeShows();
      return name;
    }
    caller_->pending.push_back(fn);
    Tick(1);
    return std::string(name) + " in a frame";
  }

  /// An app-open ad goes on screen only within its four hours: later, the network would still
  /// show it, but the advertiser has stopped paying for it.
  void SeeShows() {
    for (const engine::ads::AdCall& call : network_->CallsSince(seenCalls_)) {
      if (call.kind != engine::ads::AdCallKind::Show || call.format != AdFormat::AppOpen) continue;
      const auto& ad = game::AppOpenAdController::instance->_appOpenAd;
      auto life = ad ? watch_.lives.find(ad.get()) : watch_.lives.end();
      if (life != watch_.lives.end() && engine_.GetDevice().Now() >= life->second->loadedAt + kAppOpenTimeout)
        watch_.faults.push_back("app-open ad shown past its four hours");
    }
    seenCalls_ = network_->CallCount();
  }

  /// The player closes the ad on screen: its closed event reaches the game in the next frame,
  /// not held back behind another ad.
  std::string CloseAndSeeItClosed(bool watchedToEnd) {
    int closedBefore = watch_.closed;
    if (!network_->Close(watchedToEnd)) return "close with no ad up";
    Tick(1);
    if (watch_.closed == closedBefore) watch_.faults.push_back("closed event held back past the frame after the close");
    return watchedToEnd ? "close" : "close early";
  }

  /// A reward flow: either no ad and the no-ad action at once, or one ad and later, once, the
  /// reward as it opens (while it is on screen) or the no-ad action as it fails to; nothing at
  /// all while an ad is up or an earlier call's ad has yet to open or fail.
  void Waterfall() {
    auto call = std::make_shared<WaterfallCall>();
    Watch& w = watch_;
    std::erase_if(waterfallCalls_, [](const auto& earlier) { return earlier->Settled(); });
    const bool quietNow = network_->IsShowingFullScreenAd() || !waterfallCalls_.empty();
    std::size_t callsBefore = network_->CallCount();
    game::AdWaterfall::ShowAd({[call] { ++call->beforeShow; },
                               [call, &w] {
                                 if (call->Settled()) w.faults.push_back("waterfall reward after its outcome");
                                 // Its ad's opening, before that ad closes (which may come first
                                 // when a close follows a show in the same frame).
                                 if (!w.current || !w.current->opened || w.current->ended)
                                   w.faults.push_back("waterfall reward outside its ad's opening");
                                 ++call->reward;
                               },
                               [call, &w] {
                                 if (++call->rewardCallback > 1)
                                   w.faults.push_back("waterfall reward callback ran twice");
                                 w.Delivered("reward callback");
                                 if (!w.current || w.current->format != FullScreenFormat::Rewarded)
                                   w.faults.push_back("waterfall reward callback without an opened rewarded ad");
                                 if (call->reward != 1)
                                   w.faults.push_back("waterfall reward callback without its reward");
                               },
                               [call, &w] {
                                 if (call->Settled()) w.faults.push_back("waterfall no-ad after its outcome");
                                 ++call->noAd;
                               },
                               {}});
    int shows = 0;
    for (const engine::ads::AdCall& c : network_->CallsSince(callsBefore))
      shows += c.kind == engine::ads::AdCallKind::Show;
    const bool quiet = call->beforeShow == 0 && call->reward == 0 && call->noAd == 0 && shows == 0;
    const bool found = shows == 1 && call->beforeShow == 1 && call->reward == 0 && call->noAd == 0;
    const bool none = shows == 0 && call->beforeShow == 0 && call->reward == 0 && call->noAd == 1;
    if (quietNow ? !quiet : !(found || none))
      w.faults.push_back("waterfall ran before-show " + std::to_string(call->beforeShow) + ", reward " +
                         std::to_string(call->reward) + ", no-ad " + std::to_string(call->noAd) + " times for " +
                         std::to_string(shows) + " shows");
    call->showed = found && !quietNow;
    if (call->showed) waterfallCalls_.push_back(call);
  }

  /// Every waterfall show has had its outcome.
  void SeeWaterfallsSettled(std::vector<std::string>& faults) const {
    for (const auto& call : waterfallCalls_)
      if (!call->Settled()) faults.push_back("a waterfall show had neither opened nor failed to open");
  }

  std::mt19937 rng_;
  Watch watch_;  // before the engine: the network's queued answers point to it until the engine is gone
  engine::Engine engine_;
  engine::ads::SimulatedAdNetwork* network_ = nullptr;
  FrameCaller* caller_ = nullptr;
  std::size_t seenCalls_ = 0;
  /// the waterfall calls that showed an ad, until a later call finds them settled
  std::vector<std::shared_ptr<WaterfallCall>> waterfallCalls_;
};

// Fewer under the sanitizers, which make every step many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kSequences = 600;
#else
constexpr std::uint32_t kSequences = 6000;
#endif

TEST(AdSlotsChaosTest, KeepTheirPromisesThroughThousandsOfRandomSequences) {
  constexpr int kSteps = 40;
  for (std::uint32_t seed = 1; seed <= kSequences; ++seed) {
    Sequence sequence(seed);
    std::string steps;
    for (int step = 0; step < kSteps; ++step) {
      steps += (steps.empty() ? "" : ", ") + sequence.Step();
      std::vector<std::string> faults = sequence.Faults();
      ASSERT_TRUE(faults.empty()) << "seed " << seed << " after " << steps << ": " << faults.front();
    }
    std::vector<std::string> faults = sequence.HealAndRecover();
    ASSERT_TRUE(faults.empty()) << "seed " << seed << " after " << steps << ", then healing: " << faults.front();
  }
}

}  // namespace
}  // namespace ads_test
