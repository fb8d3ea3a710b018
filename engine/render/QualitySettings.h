// The graphics quality level the player picks, from Low to Ultra.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// An engine service (see InstallRenderState). The window host reads the level when it draws
/// (shadows, draw distance, anti-aliasing); headless runs keep it only.
class QualitySettings {
 public:
  static constexpr int kLevelCount = 4;
  static constexpr std::array<std::string_view, kLevelCount> kLevelNames{"Low", "Medium", "High", "Ultra"};

  /// 0..kLevelCount-1; "High" until the game applies the player's choice
  int QualityLevel() const { return level_; }
  std::string_view QualityLevelName() const { return kLevelNames[static_cast<std::size_t>(level_)]; }
  /// A level outside 0..kLevelCount-1 is ignored and returns false: a stray stored value must
  /// not move the player's setting to an end of the range.
  bool SetQualityLevel(int level);

 private:
  int level_ = 2;
};

}  // namespace engine
