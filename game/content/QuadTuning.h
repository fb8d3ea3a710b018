// The five garage quads' driving numbers, read from assets/quads.json and checked on load.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One quad's feel. Every number lies in its physical range (QuadTuning.cpp); the builder turns them into body, wheel
/// and controller settings.
struct QuadTuning {
  std::string name;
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
};

/// The garage holds exactly this many quads, indexed 0..kQuadCount − 1 by the profile's "player".
inline constexpr int kQuadCount = 5;

/// Parses TEXT, a quads file called SOURCE in error lines. On any fault returns nothing and
/// sets ERROR to one line: "SOURCE: WHERE: FAULT" (e.g. "assets/quads.json: quads[2].mass:
/// expected a number from 20 to 5000").
std::optional<std::vector<QuadTuning>> ParseQuadTunings(std::string_view text, std::string_view source,
                                                        std::string& error);

/// Reads and parses FILE; an unreadable file is a fault like any other.
std::optional<std::vector<QuadTuning>> LoadQuadTunings(const std::filesystem::path& file, std::string& error);

/// The quads file that ships with the game.
std::filesystem::path QuadTuningsFile();

}  // namespace game
