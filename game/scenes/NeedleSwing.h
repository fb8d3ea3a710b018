// The reward meter's needle animation: a swing about z across the dial, held still on request.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

/// Sits on the needle. Turns its object about z by amplitude × sin(2π t / period), t counting
/// scaled time while not held, so the needle passes through all four zones of the dial.
class NeedleSwing : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "NeedleSwing";
  static void Describe(engine::TypeBuilder<NeedleSwing>& b);

  /// degrees either side of the unrotated needle, positive to the left (2X); above 88.9 the
  /// needle would leave the dial's outer zones
  float amplitude = 80.0f;
  /// seconds of scaled time for a full swing, there and back
  float period = 2.4f;
  /// while true the needle keeps the rotation it has, and the swing's clock stops
  bool held = false;

  /// Turns the needle so that the z component of its world rotation is VALUE (-1..1) and holds
  /// it there. Between frames or from a behaviour's step.
  void HoldAt(float value);
  /// The swing goes on from where its clock stopped.
  void Release() { held = false; }

 protected:
  /// Per-frame step.
  void OnFrame() override;

 private:
  /// seconds of scaled time swung so far
  double swung_ = 0.0;
};

}  // namespace game
