// Records a level run for the end screen: its trails and checkpoints, the path driven, how it ended.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

/// One per level scene. Its first frame starts a fresh record (LastRun) from the level as set up
/// (the checkpoints then active and their trails); each frame after, until the level has its
/// outcome, it marks collected checkpoints and samples the active quad's place every
/// RunRecord::kSampleSeconds of scaled time. The frame the outcome is taken it notes how the run
/// ended, its time and where the quad stood. The win's payment and best time are Player::Win's.
class RunRecorder : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "RunRecorder";
  static void Describe(engine::TypeBuilder<RunRecorder>& b);

 protected:
  void OnFirstFrame() override;
  /// Per-frame step.
  void OnFrame() override;

 private:
  void Sample();
  void End();

  /// the checkpoints of the record's gates, in order
  std::vector<engine::Ref<engine::GameObject>> checkpoints_;
  /// seconds of scaled time since the first frame
  double elapsed_ = 0.0;
  /// seconds of scaled time at the last sample
  double sampledAt_ = 0.0;
  /// the outcome has been recorded
  bool ended_ = false;
};

}  // namespace game
