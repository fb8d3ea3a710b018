// The rider's speed in km/h and the gear of the quad being driven.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {

/// Follows whichever quad the level switched on, looked up again once that one is off; with no
/// quad active the labels keep their last text.
class Speedometer : public engine::Behaviour {
 public:
  static constexpr std::string_view TypeName = "Speedometer";
  static void Describe(engine::TypeBuilder<Speedometer>& b);

  /// required: the body's speed in whole km/h, forwards or back
  engine::Ref<engine::Text> speedText;
  /// required: the gearbox's gear, or "R" while the quad rolls backwards
  engine::Ref<engine::Text> gearText;

  /// Whole km/h for a speed of METRESPERSECOND (either sign).
  static std::string SpeedLabel(float metresPerSecond);
  /// GEAR (from 1), or "R" when FORWARDSPEED (m/s along the quad's nose) is below -kReverseSpeed.
  static std::string GearLabel(int gear, float forwardSpeed);
  /// m/s backwards beyond which the display shows reverse, over the wobble of a quad at rest
  static constexpr float kReverseSpeed = 0.5f;

 protected:
  void OnFrame() override;

 private:
  /// the quad shown, while it stays active and enabled
  engine::Ref<JsVehicleController> quad;
};

}  // namespace game
