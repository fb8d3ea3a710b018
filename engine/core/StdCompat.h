// The C++20 library parts the game uses that Emscripten 3.1.6's libc++ 13 lacks (std::bit_cast,
// floating-point from_chars/to_chars), under names of their own: the standard ones where the
// library has them, an equal in behaviour where it does not.
#pragma once

#include <charconv>
#include <cstring>
#include <type_traits>

#if defined(__EMSCRIPTEN__)
#define QUADTRAIL_STD_FLOAT_CHARCONV 0
#else
#include <bit>
#define QUADTRAIL_STD_FLOAT_CHARCONV 1
#endif

namespace engine {

/// std::bit_cast: the bytes of FROM read as a TO of the same size.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

/// std::from_chars for a decimal float or double in the general format: no blanks, no '+', no
/// "0x"; inf and nan as words; a number past the type's range is result_out_of_range and leaves
/// VALUE as it was.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

/// std::to_chars(first, last, value, std::chars_format::fixed): the fewest digits after the point
/// that read back as VALUE, never an exponent.
std::to_chars_result ToCharsFixed(char* first, char* last, double value);
std::to_chars_result ToCharsFixed(char* first, char* last, float value);

}  // namespace engine
