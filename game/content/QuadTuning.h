// One quad's driving numbers and their reader, which holds each to its physical range.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/ContentFile.h"

namespace game {

/// One quad's feel. Every number lies in its physical range (QuadTuning.cpp); the builder turns them into body, wheel
/// and controller settings.
struct QuadTuning {
  /// N·m per wheel at full throttle, before the gear ratio
  float motorForce = 50.0f;
  /// gear 1 first, each above 0, at least one
  std::vector<float> gearRatios;
  /// up-shift limit for the front-left wheel's rpm × the gear's ratio
  float shiftThreshold = 300.0f;
  /// m/s of wheel speed towards which the governor fades the drive out: the top speed on the flat
  float topSpeed = 20.0f;
  /// kg of the chassis body
  float mass = 250.0f;
  /// multiplier of the tyres' friction curves: 1 a plain tyre, above 1 grips harder
  float grip = 1.0f;
  /// 0 to 0.5: share of the tyres' friction coefficient lost per nominal load carried above the
  /// nominal; 0 grips in proportion to load, higher lets the loaded outside tyres of a turn gain
  /// less grip than the inside ones lose, so the quad slides before it lifts a wheel
  float loadSensitivity = 0.2f;
  /// N·m on each wheel while the brake is held
  float brakeForce = 500.0f;
  /// degrees of front-wheel steer at full lock
  float maxSteerAngle = 30.0f;
  /// true: all four wheels driven
  bool enable4x4 = false;
  /// metres from the axle to the tread; no more than fits under the mudguards of a quad this wide
  float wheelRadius = 0.3f;
  /// metres between the left and right wheels' centres; the body, rider and rack grow with it
  float track = 1.1f;
};

/// The keys of a quad's entry in the quads file that hold its tuning.
inline constexpr std::array<std::string_view, 12> kQuadTuningKeys{
    "motorForce",      "gearRatios", "shiftThreshold", "topSpeed",  "mass",        "grip",
    "loadSensitivity", "brakeForce", "maxSteerAngle",  "enable4x4", "wheelRadius", "track"};

/// Reads the tuning keys of QUAD, the entry called WHERE in faults, into OUT; false with C's
/// fault at the first key missing or out of its range.
bool ReadQuadTuning(const ContentValue& quad, const std::string& where, ContentChecker& c, QuadTuning& out);

}  // namespace game
