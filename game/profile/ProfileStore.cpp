// The profile reads and writes straight through to the engine store.
#include "game/profile/ProfileStore.h"

int ProfileStore::GetInt(std::string_view key) const { return store_.GetInt(key); }

void ProfileStore::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }

float ProfileStore::GetFloat(std::string_view key) const { return store_.GetFloat(key); }

void ProfileStore::SetFloat(std::string_view key, float value) { store_.SetFloat(key, value); }
