// Best times by level.
#include "game/profile/BestTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/content/LevelData.h"

namespace game {

// Keeps one float per level in the profile, under a key made from its number, and replaces it only
// with a faster win.
std::string BestTimeKey(int level) { return std::string(ProfileKeys::BestTime) + std::to_string(level); }

float BestTime(ProfileStore profile, int level) {
  const float best = profile.GetFloat(BestTimeKey(level));
  return std::isfinite(best) && best > 0.0f ? best : 0.0f;
}

std::string TimeLabel(double seconds) {
  // Rounding to tenths before splitting lets the carry through: 59.96 becomes 600 tenths,
  // "01:00.0".
  const long tenths = std::lround(std::max(0.0, seconds) * 10.0);
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

bool RecordWinTime(ProfileStore profile, int level, float seconds) {
  // Written as a negated comparison so that NaN is refused too.
  if (level < 1 || level > kLevelCount || !(seconds > 0.0f)) return false;
  const float best = BestTime(profile, level);
  if (best > 0.0f && best <= seconds) return false;
  profile.SetFloat(BestTimeKey(level), seconds);
  return true;
}

}  // namespace game
