// The graphics quality level the player picks: Low, Medium or High.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// An engine service (see InstallRenderState). The window host reads the level when it draws
/// (shadows, draw distance, anti-aliasing, particle counts); headless runs keep it only.
class QualitySettings {
 public:
  static constexpr int kLevelCount = 4;
  /// level 0 is no preset at all (the renderer draws it like Low)
  static constexpr std::array<std::string_view, kLevelCount> kLevelNames{"None", "Low", "Medium", "High"};
  /// share (0..1) of each particle effect's full pool that lives, by level: the settings'
  /// Low, Medium and High presets pick levels 1, 2 and 3; level 0 is never picked there
  static constexpr std::array<float, kLevelCount> kParticleBudget{0.25f, 0.25f, 0.5f, 1.0f};

  /// 0..kLevelCount-1; "Medium" until the game applies the player's choice
  int QualityLevel() const { return level_; }
  std::string_view QualityLevelName() const { return kLevelNames[static_cast<std::size_t>(level_)]; }
  /// A level outside 0..kLevelCount-1 is ignored and returns false: a stray stored value must
  /// not move the player's setting to an end of the range.
  bool SetQualityLevel(int level);
  /// kParticleBudget at the current level, read by the renderer each frame it draws
  float ParticleBudgetScale() const { return kParticleBudget[static_cast<std::size_t>(level_)]; }

 private:
  int level_ = 2;
};

}  // namespace engine
