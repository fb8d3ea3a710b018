// The `--ads` parser: every fault is reported as one line that names the key or value at fault.
#include "engine/services/ads/SimulatedAdSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/StdCompat.h"

namespace engine::ads {
namespace {

// Turns the comma-separated KEY=VALUE text into a SimulatedAdSettings or one line of error text.
// ParseAdSettings splits the text and sorts the pairs into two maps, then hands them to Apply,
// which checks one value and writes it into the settings. Nothing is applied until the whole text
// has split cleanly, so faults of form are reported before faults of value. The first fault ends
// the parse, and the partly filled settings are dropped with it.
constexpr std::string_view kKeys = "fill, fill-FORMAT, latency, fail-open, consent, auto-close, expiry, appopen-expiry";

// The whole text must be one finite number: in "5s" the scan stops before the end, which gives
// none.
std::optional<double> ParseNumber(std::string_view s) {
  double v = 0;
  auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

/// One KEY=VALUE applied to SETTINGS; an error text when the value does not fit the key.
std::optional<std::string> Apply(SimulatedAdSettings& settings, std::string_view key, std::string_view value) {
  auto bad = [&](std::string_view expected) { return fmt::format("{}={}: expected {}", key, value, expected); };
  auto probability = [&](double& out) -> std::optional<std::string> {
    auto v = ParseNumber(value);
    if (!v || *v < 0.0 || *v > 1.0) return bad("a probability from 0 to 1");
    out = *v;
    return std::nullopt;
  };
  // OUT is generic because the targets are both double and std::optional<double>. Assigning to an
  // optional also switches it on, so auto-close=0 differs from leaving the key out. For latency=-1
  // the error reads "latency=-1: expected seconds, 0 or more".
  auto atLeastZero = [&](std::string_view unit, auto& out) -> std::optional<std::string> {
    auto v = ParseNumber(value);
    if (!v || *v < 0.0) return bad(fmt::format("{}, 0 or more", unit));
    out = *v;
    return std::nullopt;
  };

  if (key == "fill") {
    double p = 0;
    if (auto e = probability(p)) return e;
    settings.fill.fill(p);
    return std::nullopt;
  }
  if (key.starts_with("fill-")) {
    auto format = ParseAdFormat(key.substr(5));
    if (!format) return fmt::format("\"{}\": \"{}\" is not an ad format ({})", key, key.substr(5), AdFormatWords());
    double p = 0;
    if (auto e = probability(p)) return e;
    settings.SetFill(*format, p);
    return std::nullopt;
  }
  if (key == "latency") return atLeastZero("seconds", settings.latency);
  if (key == "fail-open") return probability(settings.failOpen);
  if (key == "auto-close") return atLeastZero("seconds", settings.autoClose);
  if (key == "expiry") return atLeastZero("hours", settings.expiryHours);
  if (key == "appopen-expiry") return atLeastZero("hours", settings.appOpenExpiryHours);
  if (key == "consent") {
    if (value == "not-required")
      settings.consent = ConsentMode::NotRequired;
    else if (value == "required")
      settings.consent = ConsentMode::Required;
    else if (value == "error")
      settings.consent = ConsentMode::Error;
    else
      return bad("not-required, required or error");
    return std::nullopt;
  }
  return fmt::format("\"{}\" is not an ad setting ({})", key, kKeys);
}

}  // namespace

std::variant<SimulatedAdSettings, std::string> ParseAdSettings(std::string_view text) {
  // Collected first, so that fill-FORMAT overrides fill wherever the two stand.
  std::map<std::string, std::string> general, perFormat;
  // Blank text has to leave here, since the loop below would report it as an empty setting.
  if (Trim(text).empty()) return SimulatedAdSettings{};
  for (std::string_view rest = text;;) {
    auto comma = rest.find(',');
    // Without a comma the find gives npos, and substr then takes all that is left. A trailing
    // comma, as in "fill=1,", leaves an empty last item, which is an error.
    std::string_view item = Trim(rest.substr(0, comma));
    if (item.empty()) return fmt::format("an empty setting in \"{}\"", text);
    auto eq = item.find('=');
    std::string_view key = Trim(item.substr(0, eq));
    // The npos test must come first: npos + 1 wraps to 0, so a bare "fill" would otherwise count
    // as its own value.
    if (eq == std::string_view::npos || key.empty() || Trim(item.substr(eq + 1)).empty())
      return fmt::format("\"{}\" needs KEY=VALUE, as in fill=0.8", item);
    auto& target = key.starts_with("fill-") ? perFormat : general;
    // emplace never replaces an entry, so a repeated key is refused even when both values are
    // equal.
    if (!target.emplace(std::string(key), std::string(Trim(item.substr(eq + 1)))).second)
      return fmt::format("\"{}\" is given twice", key);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }

  SimulatedAdSettings settings;
  // The order of the two maps matters: "fill-rewarded=0.5,fill=0.8" first sets every format to
  // 0.8, then rewarded to 0.5. Within a map the pairs go in key order, so of two bad values the
  // one reported need not be the first in the text.
  for (const auto* pairs : {&general, &perFormat})
    for (const auto& [key, value] : *pairs)
      if (auto e = Apply(settings, key, value)) return *e;
  return settings;
}

}  // namespace engine::ads
