// The profile reads and writes straight through to the engine store.
#include "game/profile/ProfileStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Forwards typed reads and writes to the engine store, and adds coins with one read and one write.
int ProfileStore::GetInt(std::string_view key) const { return store_.GetInt(key); }

void ProfileStore::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }

float ProfileStore::GetFloat(std::string_view key) const { return store_.GetFloat(key); }

void ProfileStore::SetFloat(std::string_view key, float value) { store_.SetFloat(key, value); }

int AddCoins(ProfileStore profile, int amount) {
  // Summed in 64 bits, then clamped: 2147483600 plus 100 stores 2147483647, where an int sum would
  // overflow.
  const std::int64_t sum = std::int64_t{profile.GetInt(ProfileKeys::coins)} + amount;
  const int coins =
      static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  profile.SetInt(ProfileKeys::coins, coins);
  return coins;
}
