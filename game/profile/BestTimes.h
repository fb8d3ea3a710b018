// Each level's best winning time, kept in the profile as "BestTime1".."BestTime20".
#pragma once

#include <string>

#include "game/profile/ProfileStore.h"

namespace game {

/// The stored key of LEVEL's best time (1..20): "BestTime" and the number.
std::string BestTimeKey(int level);

/// Seconds: LEVEL's best winning time, or 0 when it has none. A stored value that is no time (not
/// a positive, finite number, as an edit may leave) reads as none, so the next win replaces it.
float BestTime(ProfileStore profile, int level);

/// SECONDS as minutes, seconds and tenths: 151.42 → "02:31.4"; below 0 reads as 0.
std::string TimeLabel(double seconds);

/// A win of LEVEL (1..20) in SECONDS: stored when the level has no best time or SECONDS beats it.
/// True when stored. Nothing for another level number.
bool RecordWinTime(ProfileStore profile, int level, float seconds);

}  // namespace game
