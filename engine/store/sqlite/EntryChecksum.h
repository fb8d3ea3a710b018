// The checksum each stored entry carries, so that a flipped bit in it reads as absent, never as another value.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::sqlite_store {

/// Over the key, the type column and the value's bits (VALUE is the int32 or the float as SQLite
/// returns it: an integer column as int64, a real one as double). FNV-1a, 64 bits: each step is a
/// bijection of the running state, so any change confined to one byte always changes the sum.
std::int64_t EntryChecksum(std::string_view key, int type, std::uint64_t value_bits);

}  // namespace engine::sqlite_store
