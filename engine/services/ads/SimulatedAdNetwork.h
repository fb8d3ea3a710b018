// The simulated ad network: the ad SDK of headless runs and tests, with the controls scripts use
// and a record of everything the game asked it.
//
// Behaviour, as a real network's:
// - Every completion and event is queued and delivered by DeliverDue (the engine's service hook,
//   platform step) in the first frame whose unscaled time has reached its due time, in the order
//   of the calls that caused them, never inside those calls. "At once" means the next frame.
// - Outcomes are decided when the game asks (a load's fill, a show's failure), drawing from the
//   network's own random stream, Random::StreamSeed(engine seed, "ads"), and only when a
//   probability lies strictly between 0 and 1.
// - A load completes after Settings().latency seconds of unscaled time (time scale 0 does not
//   stop it), with an ad or with errors::kNoFill / kNetworkError or a forced error text.
// - A shown full-screen ad covers the game: the engine skips the game steps (2 to 6) from the
//   next frame on. Its Opened event arrives at once (the next delivery) while the ad is still on
//   screen and the game paused under it; nothing else is delivered until the ad closes. Its
//   ImpressionRecorded and Paid events, the reward and Closed then arrive in that order in the
//   first frame after the close (the frame of an auto-close), and that frame runs normally.
// - Every Show uses the ad up, whether it opens or fails to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/ads/AdEventQueue.h"
#include "engine/services/ads/AdFormat.h"
#include "engine/services/ads/AdSdk.h"
#include "engine/services/ads/SimulatedAdSettings.h"

namespace engine {
class CommandTable;
class Engine;
}  // namespace engine

namespace engine::ads {

/// The texts the simulated network reports, as a real network reports its own.
namespace errors {
inline constexpr std::string_view kNoFill = "No fill.";
/// A load or the ad inspector while the device reports NotReachable.
inline constexpr std::string_view kNetworkError = "Network error.";
inline constexpr std::string_view kAnotherAdShowing = "Another full-screen ad is already showing.";
inline constexpr std::string_view kAlreadyShown = "The ad has already been shown.";
inline constexpr std::string_view kExpired = "The ad has expired.";
inline constexpr std::string_view kDestroyed = "The ad was destroyed.";
/// The fail-open probability struck.
inline constexpr std::string_view kFailedToOpen = "The ad failed to open.";
/// The privacy options form while no update has answered that consent is required.
inline constexpr std::string_view kPrivacyOptionsNotRequired = "Privacy options are not required.";
inline constexpr std::string_view kInspectorBeforeInit = "The ad inspector needs an initialized SDK.";
}  // namespace errors

/// What the game asked the network, one entry per call, in call order.
enum class AdCallKind {
  Initialize,
  MainThreadDelivery,  // asked for events on the main thread (the only thread here)
  SetTestDeviceIds,    // testDeviceIds
  Load,                // format, unitId, extras (full-screen loads and banner loads alike)
  Show,                // format, unitId (FullScreenAd::Show and BannerView::Show)
  Hide,                // format, unitId (banners)
  Destroy,             // format, unitId
  CreateBanner,        // format (banner or mrec), unitId, position
  ConsentUpdate,       // consent
  ConsentForm,         // LoadAndShowFormIfRequired
  PrivacyOptionsForm,  // ShowPrivacyOptionsForm
  AdInspector,
};

struct AdCall {
  AdCallKind kind = AdCallKind::Initialize;
  // Initialised so that a call names only the fields it has: {.kind = ..., .unitId = ...}.
  std::optional<AdFormat> format = {};
  std::string unitId = {};
  std::optional<BannerPosition> position = {};
  /// The request's extras (loads).
  std::map<std::string, std::string> extras = {};
  /// The update's parameters (consent updates).
  std::optional<ConsentRequestParameters> consent = {};
  std::vector<std::string> testDeviceIds = {};
  /// Engine frame count when asked: 0 before the first frame; between frames N and N+1 it is N.
  std::uint64_t frame = 0;
};

/// The full-screen ad on screen, for the window host and scripts.
struct ShownAd {
  FullScreenFormat format = FullScreenFormat::Interstitial;
  std::string unitId;
  /// seconds of unscaled time since the show
  double secondsOnScreen = 0.0;
  /// a rewarded ad has already reported its reward (`ads reward`)
  bool rewardReported = false;
};

/// A full-screen ad the network delivered that its owner still holds and has not destroyed.
struct HeldAd {
  FullScreenFormat format = FullScreenFormat::Interstitial;
  std::string unitId;
  bool canShow = false;
};

/// A live banner view (not destroyed, still held), for the window host and scripts.
struct BannerState {
  std::string unitId;
  BannerSize size = BannerSize::Standard;
  BannerPosition position = BannerPosition::Bottom;
  bool visible = false;
  bool hasAd = false;
};

/// The consent service's forms the network can hold open for a person to answer.
enum class ConsentForm { Consent, PrivacyOptions };

class SimulatedAdNetwork final : public AdSdk {
 public:
  /// Reachability comes from ENGINE's device; the random stream from its seed.
  SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings);
  ~SimulatedAdNetwork() override;

  // --- AdSdk ---
  /// Completes in the next frame with the adapters {"SimulatedNetwork": "Ready",
  /// "SimulatedBidding": "Ready"}, or with no status after SetInitSucceeds(false). Each call
  /// completes, also after an earlier one is done.
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
  /// One thread runs this engine: events always arrive in its platform step.
  /// Recorded only: this engine has one thread, so events always arrive on it.
  void SetDeliverEventsOnMainThread(bool mainThread) override;
  void SetTestDeviceIds(std::vector<std::string> ids) override;
  /// Works before initialization too.
  void Load(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
            FullScreenLoadDone done) override;
  /// Visible at once, with no ad until a load fills it.
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerSize size,
                                               BannerPosition position) override;
  /// Set by a Show that opens, cleared by Close: a failed show never counts.
  bool IsShowingFullScreenAd() const override { return showing_.has_value(); }
  /// Answers updates as Settings().consent says: not required; required (the form obtains it);
  /// or the update fails with Settings().consentError. Unknown, and no ads, before an update.
  ConsentService& Consent() override;
  /// Opens once an initialization has completed with a status and the device is reachable.
  void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override;

  // --- the host ---
  /// Service hook (platform step): closes an ad whose auto-close time has come, then delivers
  /// what is due; while a full-screen ad is on screen, only its Opened event.
  void DeliverDue();
  /// True while a full-screen ad covers the game (the engine's pause): the host's name for
  /// IsShowingFullScreenAd.
  bool CoversGame() const { return IsShowingFullScreenAd(); }
  std::optional<ShownAd> OnScreen() const;
  /// Closes the full-screen ad on screen (its close button, a script, auto-close). A rewarded
  /// ad WATCHEDTOEND reports its reward first, unless it already has. False when none is up.
  bool Close(bool watchedToEnd);
  /// Live banner views in creation order.
  std::vector<BannerState> Banners() const;
  /// BYPERSON true (a window with a person at it): a consent form while consent is required,
  /// and the privacy-options form while it is required, stay open until CloseForm; false (the
  /// default: headless, unattended runs) the simulated user agrees in the next frame. Set it
  /// before the first frame.
  void SetFormsAnsweredByPerson(bool byPerson) { formsByPerson_ = byPerson; }
  /// The form held open for the person, if any.
  std::optional<ConsentForm> OpenForm() const;
  /// The person made their choice on the open form (either button; the choice itself is the
  /// consent string's, which the network does not model): consent is obtained and the form's
  /// completion arrives in the next frame. False when no form is open.
  bool CloseForm();

  // --- controls, between frames or in a hook; they act on later calls ---
  SimulatedAdSettings& Settings() { return settings_; }
  /// The next load of FORMAT completes with ERROR, whatever the fill and the network.
  void FailNextLoad(AdFormat format, std::string error);
  /// The next show of FORMAT that could open fails to, with ERROR.
  void FailNextShow(FullScreenFormat format, std::string error);
  /// Every held ad of FORMAT answers CanShowAd with no from now on.
  void ExpireHeld(FullScreenFormat format);
  /// The rewarded ad on screen reports its reward now (delivered after the close) and stays up;
  /// at most once per ad. False when no rewarded ad is on screen.
  bool ReportReward();
  /// How later initializations complete: with the status (true) or with none.
  void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }

  // --- the record ---
  // Kept as the log keeps its lines: every call since the mark once one is set (a script's
  // `ads mark`, a test's), else only the last kKeptCalls, so a long run's memory stays flat.
  // Calls are numbered from 0 in the order made; a mark is such a number.
  /// calls kept while no mark holds them
  static constexpr std::size_t kKeptCalls = 256;
  /// A run of kept calls, oldest first. A plain iterator pair: clang cannot form a ranges
  /// subrange over a deque's iterators with the standard library here.
  struct CallRange {
    std::deque<AdCall>::const_iterator first, last;
    std::deque<AdCall>::const_iterator begin() const { return first; }
    std::deque<AdCall>::const_iterator end() const { return last; }
    bool empty() const { return first == last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    const AdCall& front() const { return *first; }
  };
  /// The calls still kept, oldest first; the first is call number FirstKept().
  const std::deque<AdCall>& Calls() const { return calls_; }
  std::size_t FirstKept() const { return dropped_; }
  /// Calls made so far: the number the next call gets.
  std::size_t CallCount() const { return dropped_ + calls_.size(); }
  /// The kept calls numbered MARK and later.
  CallRange CallsSince(std::size_t mark) const;
  /// The call number checks look from. 0 until SetMark.
  std::size_t Mark() const { return mark_; }
  /// Marks the next call and keeps every call from it on.
  void SetMark();
  /// Reward callbacks delivered so far: at most one per rewarded ad, in the frame after its close.
  std::size_t RewardsDelivered() const { return rewardsDelivered_; }
  /// Full-screen ads the network delivered that are still held and not destroyed, in load order.
  std::vector<HeldAd> HeldAds() const;

 private:
  class FullScreen;
  class Banner;
  class SimulatedConsent;
  struct Showing {
    std::shared_ptr<FullScreen> ad;
    double shownAt;  // seconds of unscaled time
    std::function<void(const Reward&)> onReward;
    bool rewardReported;
  };

  double Now() const;
  void Post(double delay, std::function<void()> item);
  void Record(AdCall call);
  /// Probability 0..1; draws only strictly between.
  bool Chance(double probability);
  /// A load's error, or none when it fills.
  std::optional<std::string> LoadOutcome(AdFormat format);
  /// The failure of a show that could open, or none.
  std::optional<std::string> ShowOutcome(FullScreenFormat format);
  void PostReward(Showing& showing);
  std::string NextResponseInfo(AdFormat format, const std::string& unitId);

  Engine& engine_;
  SimulatedAdSettings settings_;
  Random random_;
  AdEventQueue queue_;
  std::deque<AdCall> calls_;
  /// calls made and no longer kept
  std::size_t dropped_ = 0;
  std::size_t mark_ = 0;
  bool held_ = false;  // a mark holds the calls from mark_ on
  bool initSucceeds_ = true;
  bool initialized_ = false;  // an initialization has completed with a status
  std::array<std::optional<std::string>, kAdFormatCount> nextLoadError_;
  std::array<std::optional<std::string>, kAdFormatCount> nextShowError_;
  std::vector<std::weak_ptr<FullScreen>> ads_;  // load order
  std::vector<std::weak_ptr<Banner>> banners_;  // creation order
  std::optional<Showing> showing_;
  std::unique_ptr<SimulatedConsent> consent_;
  int responses_ = 0;
  std::size_t rewardsDelivered_ = 0;
  bool formsByPerson_ = false;
};

/// Makes the network, registers it as ENGINE's ads::AdSdk service, hooks its delivery into the
/// platform step and its cover into the engine's pause. Once per engine, before the first frame.
SimulatedAdNetwork& InstallSimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings = {});
/// ENGINE's ad service when it is the simulated network, else null.
SimulatedAdNetwork* FindSimulatedAdNetwork(Engine& engine);

/// The scripts' commands for the network (see docs/scenarios.md, "Ads, network, app state and
/// clock"; the device's own commands come with engine/services/Device.h).
void AddAdCommands(CommandTable& table);

}  // namespace engine::ads
