// Helpers that every module's scenario commands share: numbers, quoting, component lookup.
#pragma once

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/StdCompat.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/script/ScriptRefs.h"

namespace engine::script {

/// Numbers in expectations compare within this unless a command says otherwise.
inline constexpr double kTolerance = 1e-4;

/// seconds of game time: the longest a `wait` or a `within` may last. Past it a frame count
/// overflows and a wait of 1.6e17 s would pass having run no frame at all.
inline constexpr double kMaxDuration = 86400.0;

/// the most frames one `frames` line may advance: a day of them at 60 frames a second, the
/// same bound as a wait's (a larger count would keep a script running for days of frames)
inline constexpr long kMaxFrames = 86400L * 60L;

/// A duration argument's fault, or none when it lies in 0..kMaxDuration.
inline std::optional<std::string> DurationFault(double seconds, std::string_view what) {
  if (seconds < 0) return fmt::format("{} cannot be negative", what);
  if (seconds > kMaxDuration) return fmt::format("{} cannot be longer than a day ({} s)", what, kMaxDuration);
  return std::nullopt;
}

inline std::optional<double> ParseNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = FromChars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

inline std::optional<long> ParseInteger(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

/// S as a 32-bit integer, what an operation's argument and a stored integer hold; none past it.
inline std::optional<std::int32_t> ParseInt32(const std::string& s) {
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

/// S as a float, what a stored float holds; none when the float would be infinite.
inline std::optional<float> ParseFloat32(const std::string& s) {
  const std::optional<double> v = ParseNumber(s);
  if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*v);
}

inline std::string Quote(std::string_view s) { return fmt::format("\"{}\"", s); }

/// Validators for argument I, run before a script starts.
inline std::optional<std::string> NeedNumber(const Args& a, std::size_t i) {
  if (i < a.size() && !ParseNumber(a[i])) return Quote(a[i]) + " is not a number";
  return std::nullopt;
}
inline std::optional<std::string> NeedInteger(const Args& a, std::size_t i) {
  if (i < a.size() && !ParseInteger(a[i])) return Quote(a[i]) + " is not an integer";
  return std::nullopt;
}
/// An integer that a 32-bit int holds: a larger one would wrap (4294967297 would run as 1).
inline std::optional<std::string> NeedInt32(const Args& a, std::size_t i) {
  if (auto e = NeedInteger(a, i)) return e;
  if (i < a.size() && !ParseInt32(a[i]))
    return fmt::format("{} is out of the range of a 32-bit integer ({} to {})", Quote(a[i]),
                       std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return std::nullopt;
}
/// A number that a float holds: a larger one would be stored as infinity.
inline std::optional<std::string> NeedFloat32(const Args& a, std::size_t i) {
  if (auto e = NeedNumber(a, i)) return e;
  if (i < a.size() && !ParseFloat32(a[i]))
    return fmt::format("{} is out of the range of a float (about -3.4e38 to 3.4e38)", Quote(a[i]));
  return std::nullopt;
}

/// Validators for one word: a number of UNIT (its name in the message), 0 or more; one of WORDS.
inline std::optional<std::string> NeedNonNegative(const std::string& word, std::string_view unit) {
  auto v = ParseNumber(word);
  if (!v || *v < 0.0) return fmt::format("expected {}, 0 or more, found \"{}\"", unit, word);
  return std::nullopt;
}
inline std::optional<std::string> NeedOneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  std::string list;
  for (std::string_view w : words) {
    if (w == word) return std::nullopt;
    list += (list.empty() ? "" : " or ") + std::string(w);
  }
  return fmt::format("expected {}, found \"{}\"", list, word);
}

/// The component of type T that REF names: the one a field holds, else the first on the object.
template <class T>
CommandResult WithComponent(ScenarioContext& c, const std::string& ref, const char* kind,
                            const std::function<CommandResult(T&)>& fn) {
  auto r = c.Resolve(ref);
  if (auto* e = std::get_if<std::string>(&r)) return fmt::format("expected {} to exist, found {}", ref, *e);
  ScriptTarget target = std::get<ScriptTarget>(r);
  T* component = target.component ? dynamic_cast<T*>(target.component) : target.object->GetComponent<T>();
  if (!component) return fmt::format("expected {} at {}, found none", kind, ref);
  return fn(*component);
}

}  // namespace engine::script
