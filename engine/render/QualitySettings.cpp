// The quality level's bounds.
#include "engine/render/QualitySettings.h"

namespace engine {

bool QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level >= kLevelCount) return false;
  level_ = level;
  return true;
}

}  // namespace engine
