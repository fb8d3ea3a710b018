// Scaled and unscaled game time. One time scale for the whole game; it survives scene loads.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of scaled time per physics step.
  static constexpr double kFixedStep = 0.02;
  /// Longest scaled frame time; a longer frame (a hitch, a debugger stop) is cut to this.
  static constexpr double kMaxFrame = 0.333;
  /// Slack when comparing times: frame times summed in binary never land exactly on a
  /// decimal due time, and a 3 s delay must not slip a frame for it.
  static constexpr double kEpsilon = 1e-9;

  /// 1 is real time, 0 stops scaled time (no physics step, no delayed call fires).
  double TimeScale() const { return timeScale_; }
  /// Negative scales are a programmer error and clamp to 0.
  void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

  /// Seconds of scaled time this frame; inside a physics step, the fixed step.
  double DeltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double FixedDeltaTime() const { return kFixedStep; }
  /// Seconds of scaled time since the start of the run.
  double Now() const { return now_; }
  double UnscaledNow() const { return unscaledNow_; }
  /// Frames begun since the start; 0 before the first frame.
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }
  /// Physics steps run since the start.
  std::uint64_t FixedStepCount() const { return fixedStepCount_; }
  /// 0..1 after the frame's physics steps: how far scaled time has run past the last step
  /// towards the next. The window host draws moving bodies this far between their last two
  /// stepped poses; game logic keeps seeing the stepped pose.
  double FixedStepProgress() const { return accumulator_ / kFixedStep; }

 private:
  friend class Engine;
  double timeScale_ = 1.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double now_ = 0.0;
  double unscaledNow_ = 0.0;
  double accumulator_ = 0.0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
