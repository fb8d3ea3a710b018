// The tuning keys of a quad's entry: every key required, every value held to what the physics survives.
#include "game/content/QuadTuning.h"

#include <cmath>

#include "engine/core/StdCompat.h"

namespace game {
namespace {

/// Bounds a value must lie within for the physics to stay sound: past them a body's position
/// goes to NaN within seconds (3e38 N·m or kg) or falls without end (1e-30 kg).
struct Range {
  double low, high;
};
constexpr Range kMotorForce{1.0, 5000.0};        // N·m per wheel
constexpr Range kGearRatio{0.1, 20.0};           // wheel turns per engine turn, inverted
constexpr Range kShiftThreshold{1.0, 100000.0};  // rpm × ratio
constexpr Range kTopSpeed{1.0, 100.0};           // m/s
constexpr Range kMass{20.0, 5000.0};             // kg
constexpr Range kGrip{0.1, 5.0};                 // multiplier of the friction curves
// Share of the friction coefficient lost per nominal load: road and off-road tyres lie near
// 0.1 to 0.3, and half of it is softer than any tyre.
constexpr Range kLoadSensitivity{0.0, 0.5};
constexpr Range kBrakeForce{1.0, 20000.0};  // N·m per wheel
constexpr Range kMaxSteerAngle{1.0, 60.0};  // degrees
constexpr Range kTrack{0.7, 1.6};           // metres: a child's quad to a wide utility one
// Metres of wheel radius per metre of track: smaller leaves the body on the ground, larger
// lifts the tyres into their mudguards.
constexpr Range kRadiusPerTrack{0.2, 0.31};

template <class Number>
std::string Shortest(Number value) {
  char text[32];
  const auto end = engine::ToCharsFixed(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

/// "expected a number from LOW to HIGH", with the bounds in their shortest decimal form.
std::string ExpectedRange(double low, double high) {
  return "expected a number from " + Shortest(low) + " to " + Shortest(high);
}

bool Within(const ContentValue& v, Range range) {
  return v.IsNumber() && v.Number() >= range.low && v.Number() <= range.high;
}

struct Reader {
  const ContentValue& quad;
  const std::string& where;
  ContentChecker& c;

  bool Number(const char* key, Range range, float& out) {
    const std::optional<ContentValue> v = c.Member(quad, where, key);
    if (!v) return false;
    if (!Within(*v, range)) return c.Fail(where + "." + key, ExpectedRange(range.low, range.high));
    out = static_cast<float>(v->Number());
    return true;
  }

  bool Bool(const char* key, bool& out) {
    const std::optional<ContentValue> v = c.Member(quad, where, key);
    if (!v) return false;
    if (!v->IsBool()) return c.Fail(where + "." + key, "expected true or false");
    out = v->Bool();
    return true;
  }

  /// The wheels' radius, read after the track: it must fit the body that track draws.
  bool Radius(float track, float& out) {
    // To the centimetre, within the float's rounding of the track.
    const Range fits{std::ceil(100.0 * kRadiusPerTrack.low * track - 1e-4) / 100.0,
                     std::floor(100.0 * kRadiusPerTrack.high * track + 1e-4) / 100.0};
    const std::optional<ContentValue> v = c.Member(quad, where, "wheelRadius");
    if (!v) return false;
    if (!Within(*v, fits))
      return c.Fail(where + ".wheelRadius",
                    ExpectedRange(fits.low, fits.high) + " for a track of " + Shortest(track) + " m");
    out = static_cast<float>(v->Number());
    return true;
  }

  bool Ratios(std::vector<float>& out) {
    const std::optional<ContentValue> v = c.Member(quad, where, "gearRatios");
    if (!v) return false;
    if (!v->IsList() || v->Size() == 0) return c.Fail(where + ".gearRatios", "expected a list of at least one number");
    for (std::size_t i = 0; i < v->Size(); ++i) {
      const ContentValue r = v->At(i);
      if (!Within(r, kGearRatio))
        return c.Fail(where + ".gearRatios[" + std::to_string(i) + "]", ExpectedRange(kGearRatio.low, kGearRatio.high));
      out.push_back(static_cast<float>(r.Number()));
    }
    return true;
  }
};

}  // namespace

bool ReadQuadTuning(const ContentValue& quad, const std::string& where, ContentChecker& c, QuadTuning& t) {
  Reader r{quad, where, c};
  return r.Number("motorForce", kMotorForce, t.motorForce) && r.Ratios(t.gearRatios) &&
         r.Number("shiftThreshold", kShiftThreshold, t.shiftThreshold) && r.Number("topSpeed", kTopSpeed, t.topSpeed) &&
         r.Number("mass", kMass, t.mass) && r.Number("grip", kGrip, t.grip) &&
         r.Number("loadSensitivity", kLoadSensitivity, t.loadSensitivity) &&
         r.Number("brakeForce", kBrakeForce, t.brakeForce) &&
         r.Number("maxSteerAngle", kMaxSteerAngle, t.maxSteerAngle) && r.Bool("enable4x4", t.enable4x4) &&
         r.Number("track", kTrack, t.track) && r.Radius(t.track, t.wheelRadius);
}

}  // namespace game
