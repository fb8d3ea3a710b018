// The mobile advertising SDK as the game sees it: formats, loads, shows, banner views, events,
// initialization, consent and the ad inspector. A phone port implements this interface over the
// real SDK; here the simulated network (SimulatedAdNetwork.h) does.
//
// Delivery rule, for every implementation: a completion or event is never delivered inside the
// call that caused it. It is queued and delivered in the platform step of a later frame, in the
// order the causes happened, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };

/// An error the SDK reports, with its own text ("No fill.", "Network error." ...).
struct AdError {
  std::string message;
};

/// An empty ad request with a map of extras (the banner's "collapsible" placement).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct Reward {
  double amount = 0;
  std::string type;
};

/// What an impression earned: value in micros of CURRENCYCODE.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

/// A list of handlers, as the SDK's events allow several subscribers.
template <class... A>
class AdEvent {
 public:
  void Subscribe(std::function<void(A...)> handler) { handlers_.push_back(std::move(handler)); }
  void Raise(A... args) const {
    auto copy = handlers_;  // a handler may subscribe further handlers
    for (auto& h : copy) h(args...);
  }
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<std::function<void(A...)>> handlers_;
};

/// A loaded interstitial, rewarded or app-open ad. The slot that requested it owns it.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual FullScreenFormat Format() const = 0;
  /// Yes until it has been shown, has expired or was destroyed.
  virtual bool CanShowAd() const = 0;
  /// Puts the ad on screen. Exactly one of Opened, raised while the ad is still on screen, and
  /// FailedToOpen reports how the show went. A rewarded ad watched to the end reports its
  /// reward to ONREWARD (ignored for other formats).
  virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
  virtual void Destroy() = 0;
  /// The response description; empty when the network gives none.
  virtual std::string ResponseInfo() const = 0;

  AdEvent<> Opened;
  AdEvent<> Closed;
  AdEvent<const AdError&> FailedToOpen;
  AdEvent<> ImpressionRecorded;
  AdEvent<> Clicked;
  AdEvent<const AdValue&> Paid;
};

enum class BannerSize { Standard, MediumRectangle };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner view: shown as soon as it is created (as on phones), loads into itself.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
  /// What the window host draws: size, position, whether shown, whether an ad is in it.
  virtual BannerSize Size() const = 0;
  virtual BannerPosition Position() const = 0;
  virtual bool Visible() const = 0;
  virtual bool HasAd() const = 0;

  AdEvent<> Loaded;
  AdEvent<const AdError&> FailedToLoad;
};

/// Adapter name to its state text, as initialization reports them.
struct InitializationStatus {
  std::map<std::string, std::string> adapters;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
/// "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED"
const char* ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  bool debugGeographyEnabled = false;
  std::vector<std::string> testDeviceIds;
};

/// The consent service that comes with the SDK.
class ConsentService {
 public:
  virtual ~ConsentService() = default;
  /// Asks for the current consent state; DONE gets an error or none.
  virtual void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done) = 0;
  /// Shows the consent form when one is required; DONE gets an error or none.
  virtual void LoadAndShowFormIfRequired(std::function<void(std::optional<AdError>)> done) = 0;
  virtual void ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> done) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual ConsentStatus Status() const = 0;
  virtual bool PrivacyOptionsRequired() const = 0;
};

using FullScreenLoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  /// Completes in a later frame; DONE gets no status when initialization failed.
  virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> done) = 0;
  /// Completions and events on the engine's main thread (the only way this game runs them).
  virtual void SetDeliverEventsOnMainThread(bool mainThread) = 0;
  virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;

  /// Requests an ad; DONE gets the ad, or an error, or (a broken network) neither.
  virtual void Load(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                    FullScreenLoadDone done) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerSize size,
                                                       BannerPosition position) = 0;
  /// True from a show that opens until that ad closes, whatever its format. Valid at any time,
  /// also inside a platform-step handler (an app-state notification) while the ad covers the game.
  virtual bool IsShowingFullScreenAd() const = 0;

  virtual ConsentService& Consent() = 0;
  /// DONE gets an error or none.
  virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> done) = 0;
};

}  // namespace engine::ads
