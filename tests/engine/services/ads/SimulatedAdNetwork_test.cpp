// The simulated ad network on a real engine: delivery, loads, shows, the pause, banners, consent.
#include "engine/services/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <variant>

#include "engine/core/Engine.h"
#include "support/Recorder.h"

namespace {

using engine::ads::AdCall;
using engine::ads::AdCallKind;
using engine::ads::AdError;
using engine::ads::AdFormat;
using engine::ads::BannerPosition;
using engine::ads::BannerSize;
using engine::ads::BannerView;
using engine::ads::ConsentMode;
using engine::ads::ConsentStatus;
using engine::ads::FullScreenAd;
using engine::ads::FullScreenFormat;
using engine::ads::InitializationStatus;
using engine::ads::Reward;
using engine::ads::SimulatedAdNetwork;
using engine::ads::SimulatedAdSettings;
namespace errors = engine::ads::errors;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One tick at 60 frames a second, so a time in seconds becomes a frame number by multiplying by
// 60: a latency of 1.5 is due in frame 90.
constexpr double kFrame = 1.0 / 60.0;
constexpr auto kHour = std::chrono::hours(1);

// Zero latency still does not answer inside the call; the answer comes with the next frame.
SimulatedAdSettings Instant() {
  SimulatedAdSettings s;
  s.latency = 0.0;
  return s;
}

std::string Name(FullScreenFormat format) { return std::string(AdFormatName(engine::ads::ToAdFormat(format))); }

/// Counts the game steps that run, to see what a covering ad holds back.
class StepCounter : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "AdStepCounter";
  static void Describe(engine::TypeBuilder<StepCounter>& type) { type.Operation("Delayed", &StepCounter::Delayed); }
  void Delayed() { ++delayed; }
  using Behaviour::Invoke;

  // The tests read these directly. They compare values from before and after an ad, since the
  // counters are never reset.
  int firstFrames = 0, frames = 0, physicsSteps = 0, delayed = 0;

 protected:
  void OnFirstFrame() override { ++firstFrames; }
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++physicsSteps; }
};

/// An engine with the simulated network installed. What the network delivers enters EVENTS
/// with the frame it arrived in.
struct Rig {
  // The network is installed in the initializer list, so the engine has to be declared before it.
  explicit Rig(SimulatedAdSettings settings = Instant(), std::uint64_t seed = 1)
      : engine(seed), network(engine::ads::InstallSimulatedAdNetwork(engine, std::move(settings))) {}

  // A larger DT lets several answers fall due within a single tick.
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
  // The first tick is frame 1, so something noted before any tick would carry frame 0.
  void Note(std::string text) { events.push_back({engine.GetTime().FrameCount(), std::move(text)}); }
  // The order is the order of arrival, which the tests compare as strictly as the texts.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.text);
    return out;
  }
  // Gives one entry for each arrival, so comparing with a single frame also proves that the event
  // came just once.
  std::vector<std::uint64_t> FramesOf(std::string_view text) const {
    std::vector<std::uint64_t> out;
    for (const auto& e : events)
      if (e.text == text) out.push_back(e.frame);
    return out;
  }

  /// Notes "FORMAT loaded" or "FORMAT failed: TEXT"; a loaded ad joins HELD and is watched.
  void Load(FullScreenFormat format, const std::string& unit = "unit") {
    network.Load(format, unit, {}, [this, format](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
      Note(Name(format) + (ad ? " loaded" : " failed: " + error->message));
      if (!ad) return;
      // Watching comes before the move below, which leaves the local pointer empty.
      Watch(*ad);
      held.push_back(std::move(ad));
    });
  }
  /// Loads with no latency and runs the frame that delivers it.
  std::shared_ptr<FullScreenAd> LoadNow(FullScreenFormat format, const std::string& unit = "unit") {
    // The latency stays at 0 afterwards, so a test that wants a delay must set it after this call.
    network.Settings().latency = 0.0;
    Load(format, unit);
    Frames(1);
    // Correct only if the load filled and no ad covers the game. Otherwise nothing new has joined
    // the held ads, and the last one would be an ad from an earlier load.
    return held.back();
  }
  // The handlers write into this Rig, so it must stay in place while an ad can still send them
  // events.
  void Watch(FullScreenAd& ad) {
    ad.Opened.Subscribe([this] { Note("opened"); });
    ad.ImpressionRecorded.Subscribe([this] { Note("impression"); });
    // The amount arrives in micros, millionths of the currency unit; the note records only whether
    // it is above zero.
    ad.Paid.Subscribe(
        [this](const engine::ads::AdValue& v) { Note(v.valueMicros > 0 ? "paid " + v.currencyCode : "paid nothing"); });
    ad.FailedToOpen.Subscribe([this](const AdError& e) { Note("failed to open: " + e.message); });
    ad.Closed.Subscribe([this] { Note("closed"); });
  }
  void Show(FullScreenAd& ad) {
    ad.Show([this](const Reward& r) { Note(fmt::format("reward {} {}", r.amount, r.type)); });
  }
  std::shared_ptr<BannerView> Banner(BannerSize size, const std::string& unit = "banner-unit",
                                     BannerPosition position = BannerPosition::Bottom) {
    // The caller has to keep the returned view, because the network drops a view nobody holds and
    // its answer would never be noted.
    auto view = network.CreateBannerView(unit, size, position);
    // The handlers copy this name, since they run long after the function has returned.
    std::string name = size == BannerSize::Standard ? "banner" : "mrec";
    view->Loaded.Subscribe([this, name] { Note(name + " loaded"); });
    view->FailedToLoad.Subscribe([this, name](const AdError& e) { Note(name + " failed: " + e.message); });
    return view;
  }

  struct Event {
    std::uint64_t frame;
    std::string text;
  };
  std::vector<Event> events;  // before the engine: its handlers write here until it is gone
  // Holding the ads here keeps them alive for the network's list of held ads, until a test clears
  // this vector.
  std::vector<std::shared_ptr<FullScreenAd>> held;
  engine::Engine engine;
  SimulatedAdNetwork& network;
};

class AdNetwork : public ::testing::Test {
 protected:
  Rig rig;
  // A shorthand for the Rig's network, so it has to be declared after the Rig.
  SimulatedAdNetwork& network = rig.network;
};

// --- delivery ---

TEST_F(AdNetwork, NothingArrivesInsideTheCallThatCausedItAndAllArrivesInCallOrder) {
  // Two frames first, so the answers are expected in frame 3 and cannot be confused with something
  // that happened at the start.
  rig.Frames(2);
  network.Initialize([this](std::optional<InitializationStatus> s) { rig.Note(s ? "initialized" : "no status"); });
  rig.Load(FullScreenFormat::Interstitial);
  auto banner = rig.Banner(BannerSize::Standard);
  banner->LoadAd({});
  network.Consent().Update({}, [this](std::optional<AdError>) { rig.Note("consent updated"); });
  network.OpenAdInspector([this](std::optional<AdError> e) { rig.Note(e ? "inspector failed" : "inspector opened"); });
  EXPECT_THAT(rig.Texts(), IsEmpty());

  // The inspector answers with a failure because it was asked before the initialization had
  // completed, although both answers arrive in this same frame.
  rig.Frames(1);
  EXPECT_THAT(rig.Texts(), ElementsAre("initialized", "interstitial loaded", "banner loaded", "consent updated",
                                       "inspector failed"));
  EXPECT_THAT(rig.FramesOf("initialized"), ElementsAre(3));
}

TEST_F(AdNetwork, WhatAHandlerCausesWaitsForTheNextFrame) {
  // The second load is asked during the delivery of frame 1 and must wait for frame 2. Were it
  // answered in the same pass, a game that reloads from its handler could keep that frame from
  // ending.
  network.Load(FullScreenFormat::Rewarded, "first", {}, [this](std::shared_ptr<FullScreenAd>, std::optional<AdError>) {
    rig.Note("first");
    network.Load(FullScreenFormat::Rewarded, "second", {},
                 [this](std::shared_ptr<FullScreenAd>, std::optional<AdError>) { rig.Note("second"); });
  });
  rig.Frames(3);
  EXPECT_THAT(rig.FramesOf("first"), ElementsAre(1));
  EXPECT_THAT(rig.FramesOf("second"), ElementsAre(2));
}

TEST(AdNetworkLatency, LoadsCompleteAfterTheLatencyInUnscaledTime) {
  // The expected frame is the latency times 60, whatever the time scale: 0.25 s gives frame 15 at
  // half speed, where scaled time would give 30. Zero latency still takes one frame.
  const struct {
    double timeScale, latency;
    std::uint64_t frame;
  } cases[] = {
      {1.0, 1.5, 90},
      {0.0, 1.5, 90},  // a stopped game clock does not stop the network's
      {0.5, 0.25, 15},
      {1.0, 0.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("time scale {}, latency {}", c.timeScale, c.latency));
    SimulatedAdSettings s;
    s.latency = c.latency;
    Rig rig(s);
    rig.engine.GetTime().SetTimeScale(c.timeScale);
    rig.Load(FullScreenFormat::Interstitial);
    // Running on to frame 120 also shows that the answer is not delivered a second time.
    rig.Frames(120);
    EXPECT_THAT(rig.FramesOf("interstitial loaded"), ElementsAre(c.frame));
  }
}

TEST_F(AdNetwork, AnswersDueInTheSameFrameArriveInCallOrderNotDueOrder) {
  network.Settings().latency = 1.0;
  rig.Load(FullScreenFormat::Interstitial);  // due at 1.0 s
  rig.Frames(1, 0.4);
  network.Settings().latency = 0.5;
  rig.Load(FullScreenFormat::Rewarded);  // due at 0.9 s
  // This one long frame takes the time from 0.4 s to 1.4 s, past both due times. Sorting by due
  // time would put the rewarded ad first.
  rig.Frames(1, 1.0);
  EXPECT_THAT(rig.Texts(), ElementsAre("interstitial loaded", "rewarded loaded"));
}

// --- loads ---

TEST(AdNetworkLoads, FillPerFormatForcedFailuresAndTheNetwork) {
  // The interstitial is loaded again at the end to tell a lasting setting from a single forced
  // failure: "Ad unit disabled." must hit the first load and not the last.
  const struct {
    const char* what;
    std::function<void(Rig&)> setUp;
    std::vector<std::string> outcomes;  // interstitial, rewarded, appopen, banner, mrec, interstitial
  } cases[] = {
      {"defaults fill everything",
       [](Rig&) {},
       {"interstitial loaded", "rewarded loaded", "appopen loaded", "banner loaded", "mrec loaded",
        "interstitial loaded"}},
      {"no rewarded fill",
       [](Rig& r) { r.network.Settings().SetFill(AdFormat::Rewarded, 0.0); },
       {"interstitial loaded", "rewarded failed: No fill.", "appopen loaded", "banner loaded", "mrec loaded",
        "interstitial loaded"}},
      {"no banner fill, mrec still fills",
       [](Rig& r) { r.network.Settings().SetFill(AdFormat::Banner, 0.0); },
       {"interstitial loaded", "rewarded loaded", "appopen loaded", "banner failed: No fill.", "mrec loaded",
        "interstitial loaded"}},
      {"the next interstitial load fails, the one after fills",
       [](Rig& r) { r.network.FailNextLoad(AdFormat::Interstitial, "Ad unit disabled."); },
       {"interstitial failed: Ad unit disabled.", "rewarded loaded", "appopen loaded", "banner loaded", "mrec loaded",
        "interstitial loaded"}},
      {"no network",
       [](Rig& r) { r.engine.GetDevice().SetReachability(engine::NetworkReachability::NotReachable); },
       {"interstitial failed: Network error.", "rewarded failed: Network error.", "appopen failed: Network error.",
        "banner failed: Network error.", "mrec failed: Network error.", "interstitial failed: Network error."}},
      {"a carrier network is a network",
       [](Rig& r) {
         r.engine.GetDevice().SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
       },
       {"interstitial loaded", "rewarded loaded", "appopen loaded", "banner loaded", "mrec loaded",
        "interstitial loaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Rig for each case, so that fills, forced failures and the reachability set by one do
    // not reach the next.
    Rig rig;
    c.setUp(rig);
    rig.Load(FullScreenFormat::Interstitial);
    rig.Load(FullScreenFormat::Rewarded);
    rig.Load(FullScreenFormat::AppOpen);
    // The view is held past the frame below, as its answer is lost if it goes earlier.
    auto banner = rig.Banner(BannerSize::Standard);
    banner->LoadAd({});
    auto mrec = rig.Banner(BannerSize::MediumRectangle);
    mrec->LoadAd({});
    rig.Load(FullScreenFormat::Interstitial);
    rig.Frames(1);
    EXPECT_EQ(rig.Texts(), c.outcomes);
  }
}

/// Which of 40 interstitial loads at half fill filled ('x') under SEED; GAMEDRAWS has the game
/// draw from its own stream between the loads.
std::string FillPattern(std::uint64_t seed, bool gameDraws) {
  SimulatedAdSettings s = Instant();
  s.SetFill(AdFormat::Interstitial, 0.5);
  Rig rig(s, seed);
  for (int i = 0; i < 40; ++i) {
    // If both drew from one stream, this extra draw would change the result of the load after it.
    if (gameDraws) rig.engine.GetRandom().Value();
    rig.Load(FullScreenFormat::Interstitial);
  }
  rig.Frames(1);
  std::string pattern;
  // Answers arrive in call order, so the character at index i stands for load i.
  for (const std::string& t : rig.Texts()) pattern += t == "interstitial loaded" ? 'x' : '.';
  return pattern;
}

TEST(AdNetworkRandom, TheSameSeedGivesTheSameOutcomesAndTheStreamsStayApart) {
  const std::string pattern = FillPattern(7, false);
  // Both results have to occur, otherwise the comparisons below could pass on a pattern that is
  // the same for any seed.
  EXPECT_NE(pattern.find('x'), std::string::npos);
  EXPECT_NE(pattern.find('.'), std::string::npos);
  EXPECT_EQ(FillPattern(7, true), pattern) << "the game's draws must not shift an ad's outcome";
  EXPECT_NE(FillPattern(8, false), pattern);

  // An engine with the same seed and no ad network gives the game's stream as it should be.
  engine::Engine quiet(7);
  Rig busy(Instant(), 7);
  busy.network.Settings().failOpen = 0.5;
  busy.network.Settings().SetFill(AdFormat::Rewarded, 0.5);
  // These ten loads make the network draw for the fill, and the shows below make it draw for the
  // opening.
  for (int i = 0; i < 10; ++i) busy.Load(FullScreenFormat::Rewarded);
  busy.Frames(1);
  for (auto& ad : busy.held) {
    busy.Show(*ad);
    // Closing at once frees the screen, so the next show is not refused because another ad is up.
    busy.network.Close(true);
  }
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(busy.engine.GetRandom().Range(0, 1000000), quiet.GetRandom().Range(0, 1000000))
        << "the ad network's draws must not shift the game's";
}

/// The share of TEXTS equal to TEXT, out of N.
double Share(const std::vector<std::string>& texts, std::string_view text, std::size_t n) {
  // N is given by the caller because TEXTS also holds other notes, so its own size would be the
  // wrong base. It must not be zero.
  return static_cast<double>(std::count(texts.begin(), texts.end(), text)) / static_cast<double>(n);
}

TEST(AdNetworkRandom, TheCommandLineRatesHoldOverHundredsOfDraws) {
  // Uneven rates, so that a draw turned round (a fill of 0.9 filling one load in ten) shows.
  auto parsed = engine::ads::ParseAdSettings("fill-interstitial=0.9,fill-rewarded=0.1,fail-open=0.1,latency=0");
  // The parser returns either settings or an error text. The check is fatal because reading
  // settings out of an error would throw.
  ASSERT_TRUE(std::holds_alternative<SimulatedAdSettings>(parsed)) << std::get<std::string>(parsed);
  // The seed is fixed, so the draws and the shares below come out the same on every run.
  Rig rig(std::get<SimulatedAdSettings>(parsed), 20270103);
  constexpr std::size_t kLoads = 400;
  for (std::size_t i = 0; i < kLoads; ++i) {
    rig.Load(FullScreenFormat::Interstitial);
    rig.Load(FullScreenFormat::Rewarded);
  }
  rig.Frames(1);
  // At 0.9 about 360 of 400 loads fill, and 320 or more pass. A reversed draw would fill about 40
  // and fail.
  EXPECT_NEAR(Share(rig.Texts(), "interstitial loaded", kLoads), 0.9, 0.1);
  EXPECT_NEAR(Share(rig.Texts(), "rewarded loaded", kLoads), 0.1, 0.1);

  // Drops the notes of the loads, so that the shares below count only what the shows produced.
  rig.events.clear();
  for (const auto& ad : rig.held) {
    rig.Show(*ad);
    rig.network.Close(true);
  }
  rig.Frames(1);
  const std::string failed = "failed to open: " + std::string(errors::kFailedToOpen);
  const std::size_t shows = rig.held.size();
  // About 360 interstitial and 40 rewarded loads fill, so some 400 ads are shown. At least 300 are
  // demanded, because a small sample would make the narrow 0.05 tolerance unreliable.
  ASSERT_GE(shows, kLoads * 3 / 4);
  EXPECT_NEAR(Share(rig.Texts(), failed, shows), 0.1, 0.05);
  EXPECT_NEAR(Share(rig.Texts(), "opened", shows), 0.9, 0.05);
}

// --- full-screen ads ---

TEST_F(AdNetwork, AnAdCanBeShownUntilItIsShownDestroyedOrExpired) {
  // An age that equals the limit already counts as expired, at one hour for interstitial and
  // rewarded ads and at the four hours set for app-open ads. That setting is changed after the
  // load, so it also applies to an ad already held. Without it an app-open ad is still good after
  // 720 hours, which is 30 days.
  const struct {
    const char* what;
    FullScreenFormat format;
    std::function<void(Rig&, FullScreenAd&)> then;
    bool canShow;
  } cases[] = {
      {"interstitial just loaded", FullScreenFormat::Interstitial, [](Rig&, FullScreenAd&) {}, true},
      {"interstitial within its hour", FullScreenFormat::Interstitial,
       [](Rig& r, FullScreenAd&) { r.engine.GetDevice().AdvanceClock(std::chrono::minutes(59)); }, true},
      {"interstitial after an hour", FullScreenFormat::Interstitial,
       [](Rig& r, FullScreenAd&) { r.engine.GetDevice().AdvanceClock(kHour); }, false},
      {"rewarded after an hour", FullScreenFormat::Rewarded,
       [](Rig& r, FullScreenAd&) { r.engine.GetDevice().AdvanceClock(kHour); }, false},
      {"app-open a month later", FullScreenFormat::AppOpen,
       [](Rig& r, FullScreenAd&) { r.engine.GetDevice().AdvanceClock(720 * kHour); }, true},
      {"app-open after its network expiry", FullScreenFormat::AppOpen,
       [](Rig& r, FullScreenAd&) {
         r.network.Settings().appOpenExpiryHours = 4.0;
         r.engine.GetDevice().AdvanceClock(4 * kHour);
       },
       false},
      {"rewarded expired by the network", FullScreenFormat::Rewarded,
       [](Rig& r, FullScreenAd&) { r.network.ExpireHeld(FullScreenFormat::Rewarded); }, false},
      {"interstitial while rewarded ones expire", FullScreenFormat::Interstitial,
       [](Rig& r, FullScreenAd&) { r.network.ExpireHeld(FullScreenFormat::Rewarded); }, true},
      {"destroyed", FullScreenFormat::Interstitial, [](Rig&, FullScreenAd& ad) { ad.Destroy(); }, false},
      {"shown", FullScreenFormat::Interstitial,
       [](Rig& r, FullScreenAd& ad) {
         r.Show(ad);
         r.network.Close(true);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the app-open expiry one case sets. The device clock is not put back, but each case
    // loads a new ad, whose age starts from the clock as it then stands.
    network.Settings() = Instant();
    auto ad = rig.LoadNow(c.format);
    c.then(rig, *ad);
    EXPECT_EQ(ad->CanShowAd(), c.canShow);
    EXPECT_EQ(ad->Format(), c.format);
  }
}

TEST_F(AdNetwork, AShownAdIsOnScreenAndItsEventsFollowItsClose) {
  for (FullScreenFormat format :
       {FullScreenFormat::Interstitial, FullScreenFormat::Rewarded, FullScreenFormat::AppOpen}) {
    SCOPED_TRACE(Name(format));
    auto ad = rig.LoadNow(format, Name(format) + "-unit");
    EXPECT_FALSE(ad->ResponseInfo().empty());
    // Drops the "loaded" note, so that the list below begins with the show.
    rig.events.clear();
    rig.Show(*ad);
    // The ad is on screen as soon as Show returns, although its "opened" event waits for a frame.
    auto shown = network.OnScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->format, format);
    EXPECT_EQ(shown->unitId, Name(format) + "-unit");
    EXPECT_TRUE(network.IsShowingFullScreenAd());
    rig.Frames(30);
    // 30 frames of 1/60 s make half a second; the tolerance absorbs the rounding of the added
    // steps.
    EXPECT_NEAR(network.OnScreen()->secondsOnScreen, 0.5, 1e-9);
    EXPECT_THAT(rig.Texts(), ElementsAre("opened")) << "the game hears only of the opening while the ad covers it";
    // Of the 30 frames just run, the first has the current number less 29.
    EXPECT_THAT(rig.FramesOf("opened"), ElementsAre(rig.engine.GetTime().FrameCount() - 29))
        << "in the first frame after the show";

    ASSERT_TRUE(network.Close(true));
    EXPECT_FALSE(network.OnScreen());
    EXPECT_FALSE(network.IsShowingFullScreenAd());
    rig.Frames(1);
    // The impression and the payment are heard only after the close, and a reward comes between
    // them and "closed".
    std::vector<std::string> expected = {"opened", "impression", "paid USD"};
    if (format == FullScreenFormat::Rewarded) expected.push_back("reward 1 reward");
    expected.push_back("closed");
    EXPECT_EQ(rig.Texts(), expected);
  }
  EXPECT_FALSE(network.Close(true)) << "nothing is on screen to close";
}

TEST_F(AdNetwork, AShowFailsToOpenWhenTheAdCannotOpen) {
  const struct {
    const char* what;
    std::function<std::shared_ptr<FullScreenAd>(Rig&)> prepare;  // the ad to show
    std::string error;
  } cases[] = {
      {"another ad is up",
       [](Rig& r) {
         auto first = r.LoadNow(FullScreenFormat::Interstitial);
         auto second = r.LoadNow(FullScreenFormat::Rewarded);
         // Both ads are loaded before this show, because a covering ad would hold back the second
         // one's answer.
         first->Show();
         return second;
       },
       std::string(errors::kAnotherAdShowing)},
      {"expired",
       [](Rig& r) {
         auto ad = r.LoadNow(FullScreenFormat::Interstitial);
         r.engine.GetDevice().AdvanceClock(2 * kHour);
         return ad;
       },
       std::string(errors::kExpired)},
      {"shown before",
       [](Rig& r) {
         auto ad = r.LoadNow(FullScreenFormat::AppOpen);
         ad->Show();
         r.network.Close(true);
         // Delivers the events of the first show now, so that its "opened" does not reach the
         // handlers the test attaches afterwards.
         r.Frames(1);
         return ad;
       },
       std::string(errors::kAlreadyShown)},
      {"destroyed",
       [](Rig& r) {
         auto ad = r.LoadNow(FullScreenFormat::Interstitial);
         ad->Destroy();
         return ad;
       },
       std::string(errors::kDestroyed)},
      {"forced",
       [](Rig& r) {
         // The failure is set before the ad is loaded and waits for a show; the load itself still
         // succeeds.
         r.network.FailNextShow(FullScreenFormat::Rewarded, "Ad server timed out.");
         return r.LoadNow(FullScreenFormat::Rewarded);
       },
       "Ad server timed out."},
      {"the fail-open chance",
       [](Rig& r) {
         r.network.Settings().failOpen = 1.0;
         return r.LoadNow(FullScreenFormat::Interstitial);
       },
       std::string(errors::kFailedToOpen)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    auto ad = c.prepare(rig);
    std::vector<std::string> seen;  // this ad's own events; another ad may be up
    ad->Opened.Subscribe([&] { seen.push_back("opened"); });
    ad->FailedToOpen.Subscribe([&](const AdError& e) { seen.push_back(e.message); });
    // True only in the case where another ad is up, which must then stay on screen through the
    // failed show.
    const bool upBefore = rig.network.OnScreen().has_value();
    rig.Show(*ad);
    EXPECT_EQ(rig.network.OnScreen().has_value(), upBefore) << "a failed show puts nothing on screen";
    EXPECT_EQ(rig.network.IsShowingFullScreenAd(), upBefore);
    EXPECT_FALSE(ad->CanShowAd());
    // With another ad up, the failure event is held back like everything else the network sends,
    // so that ad has to close before the frame below can deliver it. In the other cases there is
    // nothing to close.
    rig.network.Close(true);
    rig.Frames(1);
    EXPECT_THAT(seen, ElementsAre(c.error));
  }
}

TEST_F(AdNetwork, AForcedShowFailureWaitsForAShowThatCouldOpen) {
  // The forced failure must not be spent on a show that fails for a reason of its own. The
  // destroyed ad reports its own error, the next takes "Ad server timed out.", and the third
  // opens.
  network.FailNextShow(FullScreenFormat::Interstitial, "Ad server timed out.");
  auto stale = rig.LoadNow(FullScreenFormat::Interstitial);
  stale->Destroy();
  auto fresh = rig.LoadNow(FullScreenFormat::Interstitial);
  auto another = rig.LoadNow(FullScreenFormat::Interstitial);
  rig.events.clear();
  stale->Show();
  fresh->Show();
  another->Show();
  network.Close(true);
  rig.Frames(1);
  EXPECT_THAT(rig.Texts(), ElementsAre("failed to open: The ad was destroyed.", "failed to open: Ad server timed out.",
                                       "opened", "impression", "paid USD", "closed"));
}

// --- the pause ---

TEST_F(AdNetwork, ACoveringAdHoldsTheGameStepsAndEverythingItsNetworkSends) {
  // This counter has run its first frame by the time the ad is loaded, while the one made after
  // the load has not, so the two show both sides of the pause.
  auto& counter = rig.engine.CreateObject("Counter").AddComponent<StepCounter>();
  auto ad = rig.LoadNow(FullScreenFormat::Interstitial);
  auto& late = rig.engine.CreateObject("Late").AddComponent<StepCounter>();  // first frame still to come
  // With no delay the call is due in the next frame, so only the ad can be what keeps it waiting.
  counter.Invoke(&StepCounter::Delayed, 0.0);
  network.Settings().latency = 0.1;
  auto banner = rig.Banner(BannerSize::Standard);
  banner->LoadAd({});
  int framesAtClosed = -1;
  // Records how many game frames had run when "closed" arrived, to prove that the event comes
  // ahead of that frame's own step.
  ad->Closed.Subscribe([&] { framesAtClosed = counter.frames; });
  rig.events.clear();

  rig.Show(*ad);
  const int framesBefore = counter.frames, physicsBefore = counter.physicsSteps;
  const double scaledNow = rig.engine.GetTime().Now();
  // One second behind the ad, ten times the banner's latency of 0.1 s.
  rig.Frames(60);
  EXPECT_EQ(counter.frames, framesBefore);
  EXPECT_EQ(counter.physicsSteps, physicsBefore);
  EXPECT_EQ(counter.delayed, 0);
  EXPECT_EQ(late.firstFrames, 0);
  EXPECT_EQ(rig.engine.GetTime().Now(), scaledNow) << "scaled time stands still behind the ad";
  EXPECT_THAT(rig.Texts(), ElementsAre("opened")) << "not even the banner's answer, due long ago, arrives";

  network.Close(true);
  rig.Frames(1);
  // The banner's answer comes ahead of the impression, although both were held until now: its load
  // was asked for before the close that set off the ad's remaining events.
  EXPECT_THAT(rig.Texts(), ElementsAre("opened", "banner loaded", "impression", "paid USD", "closed"));
  // One frame for the load, 60 behind the ad and one after the close make 62.
  EXPECT_THAT(rig.FramesOf("closed"), ElementsAre(62));
  EXPECT_EQ(framesAtClosed, framesBefore) << "events arrive in the platform step, before the game's steps";
  EXPECT_EQ(counter.frames, framesBefore + 1) << "the frame after the close runs normally";
  EXPECT_EQ(counter.delayed, 1);
  EXPECT_EQ(late.firstFrames, 1);
}

TEST_F(AdNetwork, TheSceneLoadAskedWithTheShowStillHappensAndThePauseStartsNextFrame) {
  auto ad = rig.LoadNow(FullScreenFormat::Interstitial);
  test_support::Trace trace;
  rig.engine.GetScenes().Register(
      "Next", [&](engine::Engine& e) { e.CreateObject("Next").AddComponent<test_support::Recorder>(trace, "next"); });
  // The show and the scene load are asked for in one game step. A pause that took hold at once
  // would leave the load undone, and the game would sit in the old scene behind the ad.
  rig.engine.CreateObject("Shower").AddComponent<test_support::Recorder>(
      trace, "shower", test_support::RecorderHooks{.frame = [&](test_support::Recorder& r) {
        ad->Show();
        r.GetEngine().GetScenes().Load("Next");
      }});
  // One frame is enough, and the hook runs only once, since the scene change destroys its object.
  rig.Frames(1);
  EXPECT_EQ(rig.engine.GetScenes().ActiveScene(), "Next");
  EXPECT_TRUE(network.OnScreen());
  // Compares without regard to order and allows further entries; what counts is that the old scene
  // went and the new one was built.
  EXPECT_THAT(trace, ::testing::IsSupersetOf({"shower.Frame", "shower.Destroyed", "next.Created"}));

  trace.clear();
  rig.Frames(2);
  EXPECT_THAT(trace, IsEmpty()) << "the new scene waits behind the ad";
  network.Close(true);
  rig.Frames(1);
  EXPECT_THAT(trace, ::testing::IsSupersetOf({"next.FirstFrame", "next.Frame"}));
}

TEST_F(AdNetwork, ARewardedAdReportsItsRewardOnceAndOnlyWhenWatchedToTheEnd) {
  const struct {
    const char* what;
    int rewardsAsked;  // `ads reward` while up
    bool watchedToEnd;
    bool rewarded;
  } cases[] = {
      {"closed at the end", 0, true, true},
      {"closed early", 0, false, false},
      {"rewarded, then closed early", 1, false, true},
      {"rewarded twice, then closed at the end", 2, true, true},
  };
  // The host's reward, not the network's neutral one.
  network.Settings().reward = {25, "stars"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto ad = rig.LoadNow(FullScreenFormat::Rewarded);
    rig.events.clear();
    // The counter runs on through the cases, so each one measures its own increase.
    const std::size_t delivered = network.RewardsDelivered();
    rig.Show(*ad);
    // Two frames deliver "opened" while the ad is still up, before a reward is asked for.
    rig.Frames(2);
    for (int i = 0; i < c.rewardsAsked; ++i) {
      // A second request is accepted as well but adds no second reward: the case that asks twice
      // and then watches to the end still expects one.
      EXPECT_TRUE(network.ReportReward());
      EXPECT_TRUE(network.OnScreen()) << "the ad stays up after its reward";
    }
    network.Close(c.watchedToEnd);
    rig.Frames(1);
    std::vector<std::string> expected = {"opened", "impression", "paid USD"};
    if (c.rewarded) expected.push_back("reward 25 stars");
    expected.push_back("closed");
    EXPECT_EQ(rig.Texts(), expected);
    EXPECT_EQ(network.RewardsDelivered(), delivered + (c.rewarded ? 1 : 0));
  }
  auto interstitial = rig.LoadNow(FullScreenFormat::Interstitial);
  interstitial->Show();
  EXPECT_FALSE(network.ReportReward()) << "an interstitial has no reward";
  network.Close(true);
}

TEST(AdNetworkAutoClose, AFullScreenAdClosesItselfAfterItsTimeOnScreen) {
  SimulatedAdSettings s = Instant();
  // Five seconds are 300 frames, so the ad must still be up after 299 and gone after one more.
  s.autoClose = 5.0;
  Rig rig(s);
  auto& counter = rig.engine.CreateObject("Counter").AddComponent<StepCounter>();
  auto ad = rig.LoadNow(FullScreenFormat::Rewarded);
  rig.events.clear();
  rig.Show(*ad);
  const int framesBefore = counter.frames;
  rig.Frames(299);
  ASSERT_TRUE(rig.network.OnScreen());
  rig.Frames(1);
  EXPECT_FALSE(rig.network.OnScreen());
  // An ad that closes by itself counts as watched to the end, so the reward is reported without a
  // request.
  EXPECT_THAT(rig.Texts(), ElementsAre("opened", "impression", "paid USD", "reward 1 reward", "closed"));
  // The load took frame 1 and the ad's 300 frames end in frame 301, the same one in which its
  // events are delivered.
  EXPECT_THAT(rig.FramesOf("closed"), ElementsAre(301));
  EXPECT_EQ(counter.frames, framesBefore + 1) << "the frame of the close runs normally";
}

// --- banners ---

TEST_F(AdNetwork, BannerViewsAreShownAtOnceLoadWithTheirExtrasAndHideShowAndGo) {
  auto banner = rig.Banner(BannerSize::Standard, "banner-unit", BannerPosition::Bottom);
  auto mrec = rig.Banner(BannerSize::MediumRectangle, "mrec-unit", BannerPosition::Center);
  EXPECT_TRUE(banner->Visible());
  EXPECT_FALSE(banner->HasAd());
  EXPECT_EQ(mrec->Size(), BannerSize::MediumRectangle);
  EXPECT_EQ(mrec->Position(), BannerPosition::Center);

  // Set before the load, so the two views, asked together, get different answers.
  network.Settings().SetFill(AdFormat::MediumRectangle, 0.0);
  banner->LoadAd({{{"collapsible", "bottom"}}});
  mrec->LoadAd({});
  EXPECT_FALSE(banner->HasAd());
  rig.Frames(1);
  EXPECT_THAT(rig.Texts(), ElementsAre("banner loaded", "mrec failed: No fill."));
  EXPECT_TRUE(banner->HasAd());
  EXPECT_FALSE(banner->ResponseInfo().empty());
  EXPECT_FALSE(mrec->HasAd());

  banner->Hide();
  // The standard banner was created first, so it is at the front of the list.
  EXPECT_FALSE(network.Banners().front().visible);
  banner->Show();
  EXPECT_TRUE(network.Banners().front().visible);

  // The load is still unanswered when the view is destroyed. The frame list below must keep its
  // single entry from frame 1.
  banner->LoadAd({});
  banner->Destroy();
  rig.Frames(1);
  EXPECT_THAT(rig.FramesOf("banner loaded"), ElementsAre(1)) << "a destroyed view hears no answer";
  ASSERT_EQ(network.Banners().size(), 1u);
  EXPECT_EQ(network.Banners().front().unitId, "mrec-unit");
  // Gives up the last reference, which removes the view just as Destroy does.
  mrec.reset();
  EXPECT_THAT(network.Banners(), IsEmpty()) << "a view nobody holds is gone";
}

// --- the record ---

std::string Describe(const AdCall& call) {
  // Indexed by the number of the call's kind, so these names must stand in the order of the
  // AdCallKind enumerators. A kind added there needs its name at the same place here.
  static const char* const kinds[] = {"Initialize",
                                      "MainThreadDelivery",
                                      "SetTestDeviceIds",
                                      "Load",
                                      "Show",
                                      "Hide",
                                      "Destroy",
                                      "CreateBanner",
                                      "ConsentUpdate",
                                      "ConsentForm",
                                      "PrivacyOptionsForm",
                                      "AdInspector"};
  std::string out = fmt::format("#{} {}", call.frame, kinds[static_cast<int>(call.kind)]);
  // Each field below is printed only when the call carries it, so an expected line also proves
  // that nothing else was recorded with the call.
  if (call.format) out += fmt::format(" {}", AdFormatName(*call.format));
  if (!call.unitId.empty()) out += " " + call.unitId;
  // The position is printed as its number, which is why a banner at the top reads "at 0".
  if (call.position) out += fmt::format(" at {}", static_cast<int>(*call.position));
  for (const auto& [k, v] : call.extras) out += fmt::format(" {}={}", k, v);
  for (const auto& id : call.testDeviceIds) out += " device " + id;
  if (call.consent)
    out += fmt::format(" under-age {} debug-geo {} devices {}", call.consent->tagForUnderAgeOfConsent,
                       call.consent->debugGeographyEnabled, fmt::join(call.consent->testDeviceIds, ","));
  return out;
}

TEST_F(AdNetwork, TheRecordListsEveryCallInOrderWithItsFrameAndAMark) {
  network.SetDeliverEventsOnMainThread(true);
  network.SetTestDeviceIds({"device-1"});
  // An empty callback is accepted here and in the calls below, which still have to be recorded.
  network.Initialize({});
  rig.Frames(2);
  // Three calls came before, so the mark is 3, the index of the next one to be recorded.
  network.SetMark();
  network.Load(FullScreenFormat::Interstitial, "interstitial-high", {{{"npa", "1"}}}, {});
  auto banner = network.CreateBannerView("banner-unit", BannerSize::Standard, BannerPosition::Top);
  banner->LoadAd({{{"collapsible", "top"}}});
  banner->Hide();
  rig.Frames(1);
  // The load is recorded in frame 3, and the frame that delivers it makes the show that follows a
  // call of frame 4.
  auto ad = rig.LoadNow(FullScreenFormat::AppOpen, "appopen-unit");
  ad->Show();
  // Closing is done by the simulation and not by the game, so the record has no entry for it.
  network.Close(true);
  ad->Destroy();
  banner->Destroy();
  network.Consent().Update(
      {.tagForUnderAgeOfConsent = false, .debugGeographyEnabled = false, .testDeviceIds = {"device-1"}}, {});
  network.Consent().LoadAndShowFormIfRequired({});
  network.Consent().ShowPrivacyOptionsForm({});
  network.OpenAdInspector({});

  EXPECT_EQ(network.Mark(), 3u);
  std::vector<std::string> calls;
  for (const AdCall& call : network.Calls()) calls.push_back(Describe(call));
  EXPECT_THAT(calls, ElementsAre("#0 MainThreadDelivery", "#0 SetTestDeviceIds device device-1", "#0 Initialize",  //
                                 "#2 Load interstitial interstitial-high npa=1",                                   //
                                 "#2 CreateBanner banner banner-unit at 0",                                        //
                                 "#2 Load banner banner-unit collapsible=top",                                     //
                                 "#2 Hide banner banner-unit",                                                     //
                                 "#3 Load appopen appopen-unit",                                                   //
                                 "#4 Show appopen appopen-unit",                                                   //
                                 "#4 Destroy appopen appopen-unit",                                                //
                                 "#4 Destroy banner banner-unit",                                                  //
                                 "#4 ConsentUpdate under-age false debug-geo false devices device-1", "#4 ConsentForm",
                                 "#4 PrivacyOptionsForm", "#4 AdInspector"));
}

TEST_F(AdNetwork, TheRecordKeepsTheLastCallsUntilAMarkHoldsEveryCallFromIt) {
  const std::size_t kept = SimulatedAdNetwork::kKeptCalls;
  auto banner = network.CreateBannerView("banner-unit", BannerSize::Standard, BannerPosition::Top);
  // The creation and the hides make 3 * kept + 1 calls. With only the last "kept" of them stored,
  // the oldest one left has index 2 * kept + 1.
  for (std::size_t i = 0; i < 3 * kept; ++i) banner->Hide();
  EXPECT_EQ(network.CallCount(), 3 * kept + 1);
  EXPECT_EQ(network.Calls().size(), kept) << "a run without a mark keeps the last calls only";
  EXPECT_EQ(network.FirstKept(), 2 * kept + 1);
  EXPECT_EQ(network.Calls().front().kind, AdCallKind::Hide);

  network.SetMark();
  banner->Show();
  // More calls than the normal limit, to show that the mark lifts it: the Show and these hides
  // make 2 * kept + 1, and none may be dropped.
  for (std::size_t i = 0; i < 2 * kept; ++i) banner->Hide();
  // The mark counts from the first call ever made, not from the first one still kept, so dropping
  // old calls does not shift it.
  EXPECT_EQ(network.Mark(), 3 * kept + 1);
  auto since = network.CallsSince(network.Mark());
  ASSERT_EQ(since.size(), 2 * kept + 1) << "the mark holds every call from it";
  EXPECT_EQ(since.front().kind, AdCallKind::Show);
  // Index 0 was dropped long ago, so the range starts at the oldest call still stored.
  EXPECT_EQ(network.CallsSince(0).begin(), network.Calls().begin()) << "calls no longer kept are skipped";
  // An index past the end gives an empty range and not an error.
  EXPECT_TRUE(network.CallsSince(network.CallCount() + 5).empty());
}

TEST_F(AdNetwork, HeldAdsAreTheDeliveredOnesStillHeldAndNotDestroyed) {
  auto kept = rig.LoadNow(FullScreenFormat::Interstitial, "kept");
  auto gone = rig.LoadNow(FullScreenFormat::Rewarded, "destroyed");
  // The result is not stored, so the Rig's own list is all that holds this ad, until it is cleared
  // below.
  rig.LoadNow(FullScreenFormat::AppOpen, "dropped");
  auto shown = rig.LoadNow(FullScreenFormat::AppOpen, "shown");
  gone->Destroy();
  shown->Show();
  network.Close(true);
  // Releases the Rig's references; from here an ad lives only if a variable of this test holds it.
  rig.held.clear();
  gone.reset();

  auto held = network.HeldAds();
  // An ad that was shown stays in the list while it is held, marked as one that cannot be shown
  // again, whereas a destroyed one leaves it. The order is that of the loads.
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].unitId, "kept");
  EXPECT_TRUE(held[0].canShow);
  EXPECT_EQ(held[1].unitId, "shown");
  EXPECT_FALSE(held[1].canShow);
}

// --- initialization, consent, ad inspector ---

TEST_F(AdNetwork, InitializationCompletesNextFrameEachTimeAndAFailureGivesNoStatus) {
  // Each call asks anew, and an SDK that is already initialized must still answer it.
  auto init = [this] {
    network.Initialize([this](std::optional<InitializationStatus> status) {
      if (!status) return rig.Note("no status");
      std::string text = "status";
      for (const auto& [adapter, state] : status->adapters) text += " " + adapter + "=" + state;
      rig.Note(text);
    });
  };
  init();
  rig.Frames(1);
  init();
  rig.Frames(1);
  network.SetInitSucceeds(false);
  init();
  // Two frames more than the answer needs, so a repeated "no status" would show up below.
  rig.Frames(3);
  const std::string ready = "status SimulatedBidding=Ready SimulatedNetwork=Ready";
  EXPECT_THAT(rig.Texts(), ElementsAre(ready, ready, "no status"));
  EXPECT_THAT(rig.FramesOf(ready), ElementsAre(1, 2));
  EXPECT_THAT(rig.FramesOf("no status"), ElementsAre(3));
}

TEST(AdNetworkConsent, TheConsentServiceAnswersAsItIsSet) {
  // A failed update leaves the status Unknown. The form then changes nothing, though its callback
  // still reports "ok"; only a required consent moves on to Obtained.
  const struct {
    ConsentMode mode;
    std::string update;  // the update's outcome: "ok" or its error
    ConsentStatus status;
    bool canRequestAds, privacyOptionsRequired;
    ConsentStatus afterForm;
    std::string privacyForm;
  } cases[] = {
      {ConsentMode::NotRequired, "ok", ConsentStatus::NotRequired, true, false, ConsentStatus::NotRequired,
       std::string(errors::kPrivacyOptionsNotRequired)},
      {ConsentMode::Required, "ok", ConsentStatus::Required, false, true, ConsentStatus::Obtained, "ok"},
      {ConsentMode::Error, "Consent server unreachable.", ConsentStatus::Unknown, false, false, ConsentStatus::Unknown,
       std::string(errors::kPrivacyOptionsNotRequired)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::ads::ConsentStatusName(c.status));
    SimulatedAdSettings s;
    s.consent = c.mode;
    s.consentError = "Consent server unreachable.";
    Rig rig(s);
    auto& consent = rig.network.Consent();
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.CanRequestAds()) << "no ads before consent is known";
    auto note = [&rig](std::optional<AdError> e) { rig.Note(e ? e->message : "ok"); };

    // No frame has run when the next line reads the status, so a service that changed it inside
    // the call would fail there.
    consent.Update({}, note);
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown) << "the answer comes in a later frame";
    rig.Frames(1);
    EXPECT_EQ(consent.Status(), c.status);
    EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds);
    EXPECT_EQ(consent.PrivacyOptionsRequired(), c.privacyOptionsRequired);

    consent.LoadAndShowFormIfRequired(note);
    rig.Frames(1);
    EXPECT_EQ(consent.Status(), c.afterForm);
    // Ads may be requested once the status is known and no form is outstanding. After the form
    // step that leaves Unknown as the one status that forbids them.
    EXPECT_EQ(consent.CanRequestAds(), c.afterForm != ConsentStatus::Unknown);

    consent.ShowPrivacyOptionsForm(note);
    rig.Frames(1);
    // One note for each call in order: the update, the form and the privacy options form, which
    // succeeds only where privacy options are required.
    EXPECT_THAT(rig.Texts(), ElementsAre(c.update, "ok", c.privacyForm));
  }
}

TEST_F(AdNetwork, TheAdInspectorOpensOnceInitializedAndReachable) {
  // The result is settled when the inspector is asked for, not when the answer arrives. The last
  // two calls share a frame, yet the one made before the network was cut reports "opened" and the
  // other a network error.
  auto open = [this] {
    network.OpenAdInspector([this](std::optional<AdError> e) { rig.Note(e ? e->message : "opened"); });
  };
  open();
  network.SetInitSucceeds(false);
  network.Initialize({});
  rig.Frames(1);
  // The initialization before this has completed but failed, and the inspector treats that as not
  // initialized.
  open();
  network.SetInitSucceeds(true);
  network.Initialize({});
  rig.Frames(1);
  open();
  rig.engine.GetDevice().SetReachability(engine::NetworkReachability::NotReachable);
  open();
  rig.Frames(1);
  EXPECT_THAT(rig.Texts(),
              ElementsAre(errors::kInspectorBeforeInit, errors::kInspectorBeforeInit, "opened", errors::kNetworkError));
}

}  // namespace
