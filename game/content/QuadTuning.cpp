// The quads file's reader: every key required, every value checked, the first fault reported.
#include "game/content/QuadTuning.h"

#include "engine/core/Assets.h"
#include "game/content/ContentFile.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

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

std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

std::string Expected(Range range) {
  return "expected a number from " + Shortest(range.low) + " to " + Shortest(range.high);
}

bool Within(const json& v, Range range) {
  return v.is_number() && v.get<double>() >= range.low && v.get<double>() <= range.high;
}

/// The first fault found, as "WHERE: FAULT"; empty while the file holds.
struct Checker {
  std::string fault;

  bool Fail(const std::string& where, const std::string& what) {
    if (fault.empty()) fault = where + ": " + what;
    return false;
  }

  /// A member the object must have; null after a fault.
  const json* Member(const json& object, const std::string& where, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
      Fail(where, std::string("missing \"") + key + "\"");
      return nullptr;
    }
    return &*it;
  }

  bool Number(const json& object, const std::string& where, const char* key, Range range, float& out) {
    const json* v = Member(object, where, key);
    if (!v) return false;
    if (!Within(*v, range)) return Fail(where + "." + key, Expected(range));
    out = v->get<float>();
    return true;
  }

  bool Bool(const json& object, const std::string& where, const char* key, bool& out) {
    const json* v = Member(object, where, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(where + "." + key, "expected true or false");
    out = v->get<bool>();
    return true;
  }

  bool Name(const json& object, const std::string& where, std::string& out) {
    const json* v = Member(object, where, "name");
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty())
      return Fail(where + ".name", "expected a text that is not empty");
    out = v->get<std::string>();
    return true;
  }

  bool Ratios(const json& object, const std::string& where, std::vector<float>& out) {
    const json* v = Member(object, where, "gearRatios");
    if (!v) return false;
    if (!v->is_array() || v->empty()) return Fail(where + ".gearRatios", "expected a list of at least one number");
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& r = (*v)[i];
      if (!Within(r, kGearRatio)) return Fail(where + ".gearRatios[" + std::to_string(i) + "]", Expected(kGearRatio));
      out.push_back(r.get<float>());
    }
    return true;
  }
};

constexpr const char* kKeys[] = {"name", "motorForce",      "gearRatios", "shiftThreshold", "topSpeed", "mass",
                                 "grip", "loadSensitivity", "brakeForce", "maxSteerAngle",  "enable4x4"};

std::optional<QuadTuning> ReadQuad(const json& q, const std::string& where, Checker& c) {
  if (!q.is_object()) {
    c.Fail(where, "expected an object");
    return std::nullopt;
  }
  // A misspelt key would otherwise leave a quad on a default nobody chose.
  for (const auto& [key, value] : q.items()) {
    bool known = false;
    for (const char* k : kKeys) known = known || key == k;
    if (!known) {
      c.Fail(where, "unknown key \"" + key + "\"");
      return std::nullopt;
    }
  }
  QuadTuning t;
  const bool ok = c.Name(q, where, t.name) && c.Number(q, where, "motorForce", kMotorForce, t.motorForce) &&
                  c.Ratios(q, where, t.gearRatios) &&
                  c.Number(q, where, "shiftThreshold", kShiftThreshold, t.shiftThreshold) &&
                  c.Number(q, where, "topSpeed", kTopSpeed, t.topSpeed) && c.Number(q, where, "mass", kMass, t.mass) &&
                  c.Number(q, where, "grip", kGrip, t.grip) &&
                  c.Number(q, where, "loadSensitivity", kLoadSensitivity, t.loadSensitivity) &&
                  c.Number(q, where, "brakeForce", kBrakeForce, t.brakeForce) &&
                  c.Number(q, where, "maxSteerAngle", kMaxSteerAngle, t.maxSteerAngle) &&
                  c.Bool(q, where, "enable4x4", t.enable4x4);
  if (!ok) return std::nullopt;
  return t;
}

}  // namespace

std::optional<std::vector<QuadTuning>> ParseQuadTunings(std::string_view text, std::string_view source,
                                                        std::string& error) {
  const std::string prefix = std::string(source) + ": ";
  const std::optional<json> parsed = ParseJsonText(text, prefix, error);
  if (!parsed) return std::nullopt;
  const json& root = *parsed;
  Checker c;
  const auto quads = root.is_object() ? root.find("quads") : root.end();
  if (!root.is_object() || quads == root.end() || !quads->is_array() ||
      quads->size() != static_cast<std::size_t>(kQuadCount)) {
    error = prefix + "quads: expected a list of " + std::to_string(kQuadCount) + " quads";
    return std::nullopt;
  }
  std::vector<QuadTuning> out;
  for (std::size_t i = 0; i < quads->size(); ++i) {
    auto quad = ReadQuad((*quads)[i], "quads[" + std::to_string(i) + "]", c);
    if (!quad) {
      error = prefix + c.fault;
      return std::nullopt;
    }
    out.push_back(std::move(*quad));
  }
  return out;
}

std::optional<std::vector<QuadTuning>> LoadQuadTunings(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadContentFile(file, error);
  if (!text) return std::nullopt;
  return ParseQuadTunings(*text, file.string(), error);
}

std::filesystem::path QuadTuningsFile() { return engine::AssetsFolder() / "quads.json"; }

}  // namespace game
