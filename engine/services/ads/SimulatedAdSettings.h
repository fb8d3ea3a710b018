// Tuning of the simulated ad network, kept apart from its runtime state, and its command-line form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/ads/AdFormat.h"

namespace engine::ads {

/// How the consent service answers an update.
enum class ConsentMode { NotRequired, Required, Error };

struct SimulatedAdSettings {
  /// Probability 0..1 that a load fills, per format (indexed by AdFormat). Only values strictly
  /// between 0 and 1 draw from the network's random stream.
  std::array<double, kAdFormatCount> fill = {1.0, 1.0, 1.0, 1.0, 1.0};
  /// Seconds of unscaled time from a load to its completion, filled or not.
  double latency = 1.5;
  /// Probability 0..1 that a show which could open fails to.
  double failOpen = 0.0;
  ConsentMode consent = ConsentMode::NotRequired;
  /// The update's error text while CONSENT is Error.
  std::string consentError = "Consent information could not be updated.";
  /// Seconds of unscaled time on screen after which a full-screen ad closes itself (a rewarded
  /// one watched to the end); none: it stays until closed.
  std::optional<double> autoClose;
  /// Hours of wall-clock time (Device::Now) after its load that an interstitial or rewarded ad expires.
  double expiryHours = 1.0;
  /// The same for app-open ads; none: the network never expires them (the game keeps its own limit).
  std::optional<double> appOpenExpiryHours;
  /// What every rewarded ad watched to the end reports. A live network's ad unit settings name
  /// it, so the game supplies its own; this neutral one stands until it does.
  Reward reward{1, "reward"};

  double Fill(AdFormat format) const { return fill[static_cast<std::size_t>(format)]; }
  void SetFill(AdFormat format, double probability) { fill[static_cast<std::size_t>(format)] = probability; }
};

/// Parses the command line's `--ads` value, comma-separated KEY=VALUE pairs such as
/// "fill=0.8,fill-rewarded=0.5,latency=2,fail-open=0.1,consent=required,auto-close=5,expiry=1,appopen-expiry=4".
/// Keys: fill, fill-FORMAT (interstitial, rewarded, appopen, banner, mrec), latency (seconds),
/// fail-open, consent (not-required | required | error), auto-close (seconds), expiry and
/// appopen-expiry (hours). fill-FORMAT wins over fill wherever they stand; a key given twice
/// is an error. An empty text gives the defaults. The error is one line naming the bad key or value.
std::variant<SimulatedAdSettings, std::string> ParseAdSettings(std::string_view text);

}  // namespace engine::ads
