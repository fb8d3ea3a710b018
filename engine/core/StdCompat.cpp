// Floating-point text for a library without it: the C library's strtod and snprintf, held to the
// rules of std::from_chars and std::to_chars.
#include "engine/core/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

#if QUADTRAIL_STD_FLOAT_CHARCONV

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::to_chars_result ToCharsFixed(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

#else

namespace {

/// strtod accepts more than from_chars: leading blanks and a '+' (refused here) and hexadecimal,
/// of which from_chars reads only the "0" before the 'x'.
template <typename T>
std::from_chars_result ReadFloating(const char* first, const char* last, T& value) {
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
    return {first, std::errc::invalid_argument};
  const char* digits = first + (*first == '-' ? 1 : 0);
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const T read = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // strtod reports underflow to a denormal or zero with ERANGE as well; from_chars keeps those.
  if (errno == ERANGE && std::isinf(read)) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return ReadFloating(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return ReadFloating(first, last, value);
}

namespace {

/// The fewest digits after the point that read back as VALUE, in T's own precision.
template <typename T>
std::to_chars_result WriteFixed(char* first, char* last, T value) {
  char text[400];
  int length = 0;
  for (int digits = 0; digits <= 17; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    const T back = std::is_same_v<T, float> ? std::strtof(text, nullptr) : std::strtod(text, nullptr);
    if (!std::isfinite(value) || back == value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

}  // namespace

std::to_chars_result ToCharsFixed(char* first, char* last, double value) { return WriteFixed(first, last, value); }

std::to_chars_result ToCharsFixed(char* first, char* last, float value) { return WriteFixed(first, last, value); }

#endif

}  // namespace engine
