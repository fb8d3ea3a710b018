// The tyres heard rolling: one loop per kind of ground, mixed by how many wheels roll on each and how fast.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/WheelCollider.h"

namespace game {

/// Sits on the quad. Every frame each source of `sources` (one per clip of RollClips, in its
/// order) plays at `volume` × the share of `wheels` rolling on ground with that clip × the
/// quad's pace (0 at a crawl of 0.3 m/s, rising to 1 at `fullSpeed`), pitched up a little with it; a source with
/// nothing to play is stopped. A wheel in the air or on unnamed ground adds to none.
class RollingSound : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "RollingSound";
  static void Describe(engine::TypeBuilder<RollingSound>& b);

  /// Scene: required, the wheels whose ground is heard
  std::vector<engine::Ref<engine::WheelCollider>> wheels;
  /// Scene: required, looping sources, one per rolling clip
  std::vector<engine::Ref<engine::AudioSource>> sources;
  float volume = 0.7f;      ///< 0..1 with every wheel on one ground at full speed
  float fullSpeed = 12.0f;  ///< m/s from which the rolling is heard in full

 protected:
  void OnFrame() override;
};

}  // namespace game
