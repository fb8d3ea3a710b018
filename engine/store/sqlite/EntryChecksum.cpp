// FNV-1a over an entry's fields, written byte by byte so that the sum is the same on every machine.
#include "engine/store/sqlite/EntryChecksum.h"

#include "engine/core/StdCompat.h"

namespace engine::sqlite_store {
namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

void Mix(std::uint64_t& state, unsigned char byte) {
  state ^= byte;
  state *= kPrime;
}

void MixWord(std::uint64_t& state, std::uint64_t word) {
  for (int shift = 0; shift < 64; shift += 8) Mix(state, static_cast<unsigned char>(word >> shift));
}

}  // namespace

std::int64_t EntryChecksum(std::string_view key, int type, std::uint64_t value_bits) {
  std::uint64_t state = kOffsetBasis;
  // The length first, so that no key can borrow bytes from the fields after it.
  MixWord(state, key.size());
  for (const char c : key) Mix(state, static_cast<unsigned char>(c));
  MixWord(state, static_cast<std::uint64_t>(type));
  MixWord(state, value_bits);
  return BitCast<std::int64_t>(state);
}

}  // namespace engine::sqlite_store
