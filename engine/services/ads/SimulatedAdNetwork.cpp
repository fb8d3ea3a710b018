// The simulated network's ads, banner views and consent forms, all answering through one queue.
#include "engine/services/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <utility>

#include "engine/core/Engine.h"

namespace engine::ads {
namespace {

// Micros are millionths of the currency unit, so the 4000 in the interstitial row is 0.004 USD and
// the 12000 in the rewarded row is 0.012 USD.
AdValue ImpressionValue(FullScreenFormat format) { return {InfoOf(format).impressionMicros, "USD"}; }

// Slot of a format in the forced-error arrays, which full-screen ads and banners share because
// both convert to AdFormat first.
std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }

/// A forced error, used up by the call that reads it.
std::optional<std::string> Take(std::optional<std::string>& forced) { return std::exchange(forced, std::nullopt); }

}  // namespace

// A loaded ad, owned by whoever took it from the load; the network tracks it only weakly until a
// show puts it in showing_. Queued events hold a shared pointer to it, so an owner may drop the ad
// at once and its remaining events still have an object to be raised on.
class SimulatedAdNetwork::FullScreen final : public FullScreenAd, public std::enable_shared_from_this<FullScreen> {
 public:
  FullScreen(SimulatedAdNetwork& network, FullScreenFormat format, std::string unitId, std::string responseInfo)
      : network_(network),
        format_(format),
        unitId_(std::move(unitId)),
        responseInfo_(std::move(responseInfo)),
        loadedAt_(network.engine_.GetDevice().Now()) {}

  FullScreenFormat Format() const override { return format_; }
  // A show attempt uses the ad up even when it fails, so this turns false for good after the first
  // Show.
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !Expired(); }
  std::string ResponseInfo() const override { return responseInfo_; }
  const std::string& UnitId() const { return unitId_; }
  bool Destroyed() const { return destroyed_; }
  void Expire() { expiredByNetwork_ = true; }

  // Decides the outcome at once but reports it only through the queue. On success the ad takes the
  // screen before this returns, so IsShowingFullScreenAd-style checks and the delivery hold change
  // immediately, while the events follow in later deliveries.
  void Show(std::function<void(const Reward&)> onReward) override {
    network_.Record({.kind = AdCallKind::Show, .format = ToAdFormat(format_), .unitId = unitId_});
    std::optional<std::string> error;
    // The ad's own state is checked first, then the screen, and only then ShowOutcome. A show
    // refused by the earlier checks therefore neither consumes an error set by FailNextShow nor
    // draws a random number.
    if (destroyed_)
      error = errors::kDestroyed;
    else if (shown_)
      error = errors::kAlreadyShown;
    else if (Expired())
      error = errors::kExpired;
    else if (network_.showing_)
      error = errors::kAnotherAdShowing;
    else
      error = network_.ShowOutcome(format_);
    // Set on failure as well: a second Show of the same ad reports kAlreadyShown whatever stopped
    // the first one.
    shown_ = true;

    std::shared_ptr<FullScreen> self = shared_from_this();
    if (error) {
      // The error text is copied into the item, since the local is gone by the time the queue runs
      // it.
      network_.Post(0.0, [self, e = AdError{*error}] { self->FailedToOpen.Raise(e); });
      return;
    }
    // showing_ keeps the ad alive while it covers the game and carries the reward handler until
    // Close or ReportReward needs it.
    network_.showing_ = Showing{self, network_.Now(), std::move(onReward), false};
    // The one event of a show that reaches the game under the ad, as a phone's SDK reports the
    // opening while the ad plays: a reward paid on it is paid before the ad can be closed.
    network_.queue_.Post(
        network_.Now(), [self] { self->Opened.Raise(); }, AdEventQueue::UnderHold::Arrives);
    // The impression and the payment wait under the hold, so they arrive after the ad has left the
    // screen, and ahead of the reward and Closed, which are posted later.
    network_.Post(0.0, [self] { self->ImpressionRecorded.Raise(); });
    network_.Post(0.0, [self] { self->Paid.Raise(ImpressionValue(self->format_)); });
  }

  // Only marks the ad. showing_ is left alone, so an ad already on screen stays there until Close,
  // and its queued events are still raised.
  void Destroy() override {
    network_.Record({.kind = AdCallKind::Destroy, .format = ToAdFormat(format_), .unitId = unitId_});
    destroyed_ = true;
  }

 private:
  // Age is measured on the device's wall clock, not on the unscaled game time the queue uses.
  // App-open ads have their own limit; with no limit set, an ad expires only through Expire.
  bool Expired() const {
    if (expiredByNetwork_) return true;
    std::optional<double> hours =
        format_ == FullScreenFormat::AppOpen ? network_.settings_.appOpenExpiryHours : network_.settings_.expiryHours;
    if (!hours) return false;
    // The duration counts in hours as a double, so an ad loaded 90 minutes ago has an age of 1.5.
    // The limit itself already counts as expired.
    std::chrono::duration<double, std::ratio<3600>> age = network_.engine_.GetDevice().Now() - loadedAt_;
    return age.count() >= *hours;
  }

  SimulatedAdNetwork& network_;
  FullScreenFormat format_;
  std::string unitId_;
  std::string responseInfo_;
  Device::WallClock::time_point loadedAt_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool expiredByNetwork_ = false;  // `ads expire`
};

// A banner view, owned by the caller of CreateBannerView. Loads fill it in place, and hiding or
// showing it does not touch the ad it holds.
class SimulatedAdNetwork::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  Banner(SimulatedAdNetwork& network, std::string unitId, BannerSize size, BannerPosition position)
      : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}

  void LoadAd(const AdRequest& request) override {
    // Recorded before the outcome is known, so the call log also holds loads that fail.
    network_.Record({.kind = AdCallKind::Load, .format = Format(), .unitId = unitId_, .extras = request.extras});
    // Settled at the time of the request: losing or regaining the network during the latency does
    // not change this answer.
    std::optional<std::string> error = network_.LoadOutcome(Format());
    // A view dropped or destroyed before the answer hears nothing, as on phones.
    network_.Post(network_.settings_.latency, [weak = weak_from_this(), error] {
      // The locked pointer also keeps the view alive through the handlers, one of which may drop
      // the last outside reference.
      std::shared_ptr<Banner> self = weak.lock();
      if (!self || self->destroyed_) return;
      // A failed reload leaves hasAd_ and the response text as they were, so a view that already
      // held an ad keeps it.
      if (error) {
        self->FailedToLoad.Raise(AdError{*error});
        return;
      }
      // State is updated before Loaded is raised, so a handler that asks HasAd or ResponseInfo
      // sees the new ad.
      self->hasAd_ = true;
      self->responseInfo_ = self->network_.NextResponseInfo(self->Format(), self->unitId_);
      self->Loaded.Raise();
    });
  }
  void Show() override { SetVisible(AdCallKind::Show, true); }
  void Hide() override { SetVisible(AdCallKind::Hide, false); }
  void Destroy() override {
    network_.Record({.kind = AdCallKind::Destroy, .format = Format(), .unitId = unitId_});
    destroyed_ = true;
    visible_ = false;
    hasAd_ = false;
  }
  std::string ResponseInfo() const override { return responseInfo_; }
  BannerSize Size() const override { return size_; }
  BannerPosition Position() const override { return position_; }
  bool Visible() const override { return visible_; }
  bool HasAd() const override { return hasAd_; }

  bool Destroyed() const { return destroyed_; }
  const std::string& UnitId() const { return unitId_; }

 private:
  AdFormat Format() const { return ToAdFormat(size_); }
  // The call is recorded even on a destroyed view, but visibility no longer changes: a destroyed
  // banner stays hidden.
  void SetVisible(AdCallKind kind, bool visible) {
    network_.Record({.kind = kind, .format = Format(), .unitId = unitId_});
    if (!destroyed_) visible_ = visible;
  }

  SimulatedAdNetwork& network_;
  std::string unitId_;
  BannerSize size_;
  BannerPosition position_;
  std::string responseInfo_;
  bool visible_ = true;
  bool hasAd_ = false;
  bool destroyed_ = false;
};

// Consent state and its forms. The status starts Unknown and moves only when an update is
// delivered or a form is agreed to; the callbacks capture this object, which the network owns
// together with the queue.
class SimulatedAdNetwork::SimulatedConsent final : public ConsentService {
 public:
  explicit SimulatedConsent(SimulatedAdNetwork& network) : network_(network) {}

  void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done) override {
    network_.Record({.kind = AdCallKind::ConsentUpdate, .consent = parameters});
    ConsentMode mode = network_.settings_.consent;
    // Mode and error text are fixed when the update is requested, while the status changes only on
    // delivery. Code that reads Status right after Update still sees the old value.
    network_.Post(0.0, [this, mode, error = network_.settings_.consentError, done = std::move(done)] {
      switch (mode) {
        case ConsentMode::NotRequired:
          status_ = ConsentStatus::NotRequired;
          privacyOptionsRequired_ = false;
          break;
        case ConsentMode::Required:
          // Consent given earlier stays given.
          if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
          privacyOptionsRequired_ = true;
          break;
        case ConsentMode::Error:
          // A failed update leaves both the status and the privacy flag as they were, so consent
          // obtained earlier still allows ad requests.
          if (done) done(AdError{error});
          return;
      }
      if (done) done(std::nullopt);
    });
  }

  void LoadAndShowFormIfRequired(std::function<void(std::optional<AdError>)> done) override {
    network_.Record({.kind = AdCallKind::ConsentForm});
    // With a person answering, the callback is parked in open_ and nothing is queued: it is
    // answered only once CloseForm is called.
    if (network_.formsByPerson_ && status_ == ConsentStatus::Required && !open_) {
      open_ = OpenFormState{ConsentForm::Consent, std::move(done)};
      return;
    }
    // The simulated user agrees on the form.
    network_.Post(0.0, [this, done = std::move(done)] {
      // The status is read again at delivery. If no form is required by then, it stays unchanged
      // and the callback still gets success.
      if (status_ == ConsentStatus::Required) status_ = ConsentStatus::Obtained;
      if (done) done(std::nullopt);
    });
  }

  void ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> done) override {
    network_.Record({.kind = AdCallKind::PrivacyOptionsForm});
    std::optional<AdError> error;
    // The privacy options form changes no status; it needs an earlier update that ended in
    // Required mode, otherwise the callback gets this error and no form opens.
    if (!privacyOptionsRequired_) error = AdError{std::string(errors::kPrivacyOptionsNotRequired)};
    if (!error && network_.formsByPerson_ && !open_) {
      open_ = OpenFormState{ConsentForm::PrivacyOptions, std::move(done)};
      return;
    }
    network_.Post(0.0, [error, done = std::move(done)] {
      if (done) done(error);
    });
  }

  bool CanRequestAds() const override {
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
  }
  ConsentStatus Status() const override { return status_; }
  bool PrivacyOptionsRequired() const override { return privacyOptionsRequired_; }

  std::optional<ConsentForm> OpenForm() const { return open_ ? std::optional<ConsentForm>(open_->form) : std::nullopt; }
  // Answers the open form. Consent takes effect immediately, but the form's callback goes through
  // the queue; open_ is cleared first, so that callback can open another form. Returns false when
  // no form is open.
  bool CloseForm() {
    if (!open_) return false;
    OpenFormState closing = std::move(*open_);
    open_.reset();
    if (closing.form == ConsentForm::Consent && status_ == ConsentStatus::Required) status_ = ConsentStatus::Obtained;
    network_.Post(0.0, [done = std::move(closing.done)] {
      if (done) done(std::nullopt);
    });
    return true;
  }

 private:
  struct OpenFormState {
    ConsentForm form;
    std::function<void(std::optional<AdError>)> done;
  };
  SimulatedAdNetwork& network_;
  /// the form a person has in front of them (SetFormsAnsweredByPerson), at most one
  std::optional<OpenFormState> open_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool privacyOptionsRequired_ = false;
};

// Fill and show failures draw from a random stream derived from the engine's seed and the word
// "ads".
SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      random_(Random::StreamSeed(engine.Seed(), "ads")),
      consent_(std::make_unique<SimulatedConsent>(*this)) {}

// Defined here because destroying consent_ needs the complete SimulatedConsent type.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

double SimulatedAdNetwork::Now() const { return engine_.GetTime().UnscaledNow(); }

void SimulatedAdNetwork::Post(double delay, std::function<void()> item) { queue_.Post(Now() + delay, std::move(item)); }

void SimulatedAdNetwork::Record(AdCall call) {
  call.frame = engine_.GetTime().FrameCount();
  calls_.push_back(std::move(call));
  // The oldest call has the running number dropped_. Without a mark the log is cut to kKeptCalls;
  // with one, only calls numbered below the mark may go, so everything since the mark is kept even
  // if the log outgrows the limit.
  while (calls_.size() > kKeptCalls && (!held_ || dropped_ < mark_)) {
    calls_.pop_front();
    ++dropped_;
  }
}

SimulatedAdNetwork::CallRange SimulatedAdNetwork::CallsSince(std::size_t mark) const {
  // A mark counts calls from the very start, including dropped ones. With 10 dropped and 5 kept,
  // mark 12 skips 2 and returns 3 calls, mark 4 returns all 5, and mark 20 returns an empty range.
  const std::size_t first = mark <= dropped_ ? 0 : std::min(mark - dropped_, calls_.size());
  return {calls_.begin() + static_cast<std::ptrdiff_t>(first), calls_.end()};
}

void SimulatedAdNetwork::SetMark() {
  mark_ = CallCount();
  held_ = true;
}

// Certain outcomes return without drawing, so a setting of 0 or 1 does not shift the random
// sequence for later calls.
bool SimulatedAdNetwork::Chance(double probability) {
  if (probability <= 0.0) return false;
  if (probability >= 1.0) return true;
  return random_.Value() < probability;
}

// A forced error comes first and is used up even when the device is offline. An unreachable
// network is reported before the fill chance is drawn. No value means the load succeeds.
std::optional<std::string> SimulatedAdNetwork::LoadOutcome(AdFormat format) {
  if (auto forced = Take(nextLoadError_[Index(format)])) return forced;
  if (engine_.GetDevice().Reachability() == NetworkReachability::NotReachable)
    return std::string(errors::kNetworkError);
  if (!Chance(settings_.Fill(format))) return std::string(errors::kNoFill);
  return std::nullopt;
}

std::optional<std::string> SimulatedAdNetwork::ShowOutcome(FullScreenFormat format) {
  if (auto forced = Take(nextShowError_[Index(ToAdFormat(format))])) return forced;
  if (Chance(settings_.failOpen)) return std::string(errors::kFailedToOpen);
  return std::nullopt;
}

// Numbers successful loads of every format with one shared counter, in the order they are
// delivered, not requested.
std::string SimulatedAdNetwork::NextResponseInfo(AdFormat format, const std::string& unitId) {
  return fmt::format("SimulatedNetwork {} response {} for {}", AdFormatName(format), ++responses_, unitId);
}

void SimulatedAdNetwork::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  Record({.kind = AdCallKind::Initialize});
  Post(0.0, [this, ok = initSucceeds_, done = std::move(done)] {
    std::optional<InitializationStatus> status;
    if (ok) {
      // Set before the callback runs, so it can open the ad inspector straight away.
      initialized_ = true;
      status = InitializationStatus{{{"SimulatedNetwork", "Ready"}, {"SimulatedBidding", "Ready"}}};
    }
    if (done) done(status);
  });
}

void SimulatedAdNetwork::SetDeliverEventsOnMainThread(bool mainThread) {
  // Only a request for main-thread delivery is logged; the queue works the same either way.
  if (mainThread) Record({.kind = AdCallKind::MainThreadDelivery});
}

void SimulatedAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
  Record({.kind = AdCallKind::SetTestDeviceIds, .testDeviceIds = std::move(ids)});
}

void SimulatedAdNetwork::Load(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                              FullScreenLoadDone done) {
  Record({.kind = AdCallKind::Load, .format = ToAdFormat(format), .unitId = adUnitId, .extras = request.extras});
  std::optional<std::string> error = LoadOutcome(ToAdFormat(format));
  // The ad is built on delivery, so its expiry age starts when the load completes, not when it was
  // requested. Without a callback no ad is made, as nobody would own it.
  Post(settings_.latency, [this, format, adUnitId, error, done = std::move(done)] {
    if (!done) return;
    if (error) {
      done(nullptr, AdError{*error});
      return;
    }
    auto ad = std::make_shared<FullScreen>(*this, format, adUnitId, NextResponseInfo(ToAdFormat(format), adUnitId));
    // ads_ holds weak pointers, so entries whose owner let go are swept out here to keep the list
    // from growing with each load.
    std::erase_if(ads_, [](const std::weak_ptr<FullScreen>& held) { return held.expired(); });
    ads_.push_back(ad);
    done(std::move(ad), std::nullopt);
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId, BannerSize size,
                                                                 BannerPosition position) {
  Record({.kind = AdCallKind::CreateBanner, .format = ToAdFormat(size), .unitId = adUnitId, .position = position});
  auto banner = std::make_shared<Banner>(*this, adUnitId, size, position);
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& held) { return held.expired(); });
  banners_.push_back(banner);
  return banner;
}

ConsentService& SimulatedAdNetwork::Consent() { return *consent_; }

void SimulatedAdNetwork::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
  Record({.kind = AdCallKind::AdInspector});
  std::optional<AdError> error;
  // Both conditions are checked at the time of the call; an initialization still waiting in the
  // queue counts as not done.
  if (!initialized_)
    error = AdError{std::string(errors::kInspectorBeforeInit)};
  else if (engine_.GetDevice().Reachability() == NetworkReachability::NotReachable)
    error = AdError{std::string(errors::kNetworkError)};
  Post(0.0, [error, done = std::move(done)] {
    if (done) done(error);
  });
}

// Closes an ad whose time is up before delivering. The hold is then off, so the waiting
// impression, payment, reward and Closed can all run in this same delivery. With autoClose 5, an
// ad shown at 10.0 closes in the first call at about 15.0.
void SimulatedAdNetwork::DeliverDue() {
  if (showing_ && settings_.autoClose && Now() - showing_->shownAt + Time::kEpsilon >= *settings_.autoClose)
    Close(true);
  // The hold is asked again for each waiting item that is due, so when one of them shows an ad,
  // the waiting items behind it stay queued.
  queue_.Deliver(Now(), [this] { return showing_.has_value(); });
}

std::optional<ShownAd> SimulatedAdNetwork::OnScreen() const {
  if (!showing_) return std::nullopt;
  return ShownAd{showing_->ad->Format(), showing_->ad->UnitId(), Now() - showing_->shownAt, showing_->rewardReported};
}

// The flag is set at posting, not at delivery, which keeps Close from paying again after
// ReportReward. The reward amount is read from the settings when the item runs.
void SimulatedAdNetwork::PostReward(Showing& showing) {
  showing.rewardReported = true;
  Post(0.0, [this, onReward = showing.onReward] {
    ++rewardsDelivered_;
    if (onReward) onReward(settings_.reward);
  });
}

bool SimulatedAdNetwork::Close(bool watchedToEnd) {
  if (!showing_) return false;
  // Taken out of showing_ first, so the screen is free at once; the local copy keeps the ad alive
  // until its Closed event is queued.
  Showing closing = std::move(*showing_);
  showing_.reset();
  // Posted ahead of Closed, so the game has its reward by the time it hears of the closing. An ad
  // closed early pays nothing here.
  if (watchedToEnd && InfoOf(closing.ad->Format()).rewards && !closing.rewardReported) PostReward(closing);
  Post(0.0, [ad = closing.ad] { ad->Closed.Raise(); });
  return true;
}

// Reports the reward while the ad stays on screen; the handler itself waits until the ad is gone.
// Repeated calls return true but pay once. False means no rewarding ad is showing.
bool SimulatedAdNetwork::ReportReward() {
  if (!showing_ || !InfoOf(showing_->ad->Format()).rewards) return false;
  if (!showing_->rewardReported) PostReward(*showing_);
  return true;
}

std::vector<BannerState> SimulatedAdNetwork::Banners() const {
  std::vector<BannerState> out;
  for (const auto& weak : banners_)
    if (auto b = weak.lock(); b && !b->Destroyed())
      out.push_back({b->UnitId(), b->Size(), b->Position(), b->Visible(), b->HasAd()});
  return out;
}

std::optional<ConsentForm> SimulatedAdNetwork::OpenForm() const { return consent_->OpenForm(); }

bool SimulatedAdNetwork::CloseForm() { return consent_->CloseForm(); }

// One error is kept per format: a second call before the next load replaces the first.
void SimulatedAdNetwork::FailNextLoad(AdFormat format, std::string error) {
  nextLoadError_[Index(format)] = std::move(error);
}

void SimulatedAdNetwork::FailNextShow(FullScreenFormat format, std::string error) {
  nextShowError_[Index(ToAdFormat(format))] = std::move(error);
}

// Reaches only ads already delivered and still owned; a load under way yields a fresh ad.
void SimulatedAdNetwork::ExpireHeld(FullScreenFormat format) {
  for (const auto& weak : ads_)
    if (auto ad = weak.lock(); ad && ad->Format() == format) ad->Expire();
}

// Shown and expired ads are listed too, with their CanShowAd answer false; only destroyed or
// released ones are left out.
std::vector<HeldAd> SimulatedAdNetwork::HeldAds() const {
  std::vector<HeldAd> out;
  for (const auto& weak : ads_)
    if (auto ad = weak.lock(); ad && !ad->Destroyed()) out.push_back({ad->Format(), ad->UnitId(), ad->CanShowAd()});
  return out;
}

SimulatedAdNetwork& InstallSimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings) {
  assert(!engine.GetService<AdSdk>() && "an engine has one ad SDK: install the simulated network once");
  auto owned = std::make_unique<SimulatedAdNetwork>(engine, std::move(settings));
  // The reference is taken before ownership moves to the engine; the hook and cover query below
  // capture it and so rely on the engine keeping the service.
  SimulatedAdNetwork& network = *owned;
  engine.AddService<AdSdk>(std::move(owned));
  engine.AddServiceHook([&network] { network.DeliverDue(); });
  engine.AddCoverQuery([&network] { return network.CoversGame(); });
  return network;
}

SimulatedAdNetwork* FindSimulatedAdNetwork(Engine& engine) {
  // Null when the engine has no ad SDK or has a different implementation of it.
  return dynamic_cast<SimulatedAdNetwork*>(engine.GetService<AdSdk>());
}

}  // namespace engine::ads
