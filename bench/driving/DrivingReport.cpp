// Drives each garage quad on the test track with keys only and prints the driving-feel table;
// with `--stats FILE` it measures the garage's figures instead and writes them to FILE.
//
// Every figure comes from a run of the real scene at 60 frames a second: a fresh engine per
// run, the quad placed, 1.5 s at rest, then keys held as a player would hold them. Speeds are
// the body's speed; times run from the first frame a key is held.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/DesktopServices.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/Names.h"
#include "game/content/QuadCatalogue.h"
#include "game/content/QuadStats.h"

#include "game/profile/ProfileStore.h"
#include "game/scenes/TestTrack.h"
#include "game/vehicle/JsVehicleController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kKmh = 3.6f;
/// seconds at rest before any key
constexpr double kSettle = 1.5;

/// One quad on a fresh test track; the data folder is removed with it.
class Run {
 public:
  Run(int player, glm::vec3 at, float heading) {
    char pattern[] = "/tmp/quadtrail-drive-XXXXXX";
    folder_ = mkdtemp(pattern);
    if (const auto failed = engine::InstallDesktopServices(engine_, {folder_, {}}))
      std::fprintf(stderr, "%s\n", failed->c_str());
    engine_.GetScenes().Register(std::string(game::kTestTrackScene), game::BuildTestTrack);
    ProfileStore(engine_.GetStore()).SetInt(ProfileKeys::player, player);
    engine_.StartScene(std::string(game::kTestTrackScene));
    quad_ = engine_.FindByPath("Quad" + std::to_string(player));
    body_ = quad_->GetComponent<engine::Rigidbody>();
    Frames(1);
    Place(at, heading);
  }
  ~Run() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  /// Moves the quad (and what rides on it) to AT facing HEADING degrees about y, at rest, then
  /// lets it settle.
  void Place(glm::vec3 at, float heading) {
    engine_.RunBetweenFrames([&] {
      quad_->GetTransform().SetPosition(at);
      quad_->GetTransform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
      Stop(*quad_);
    });
    Seconds(kSettle);
  }
  /// Keeps a long run on the ground: past z = FROM the quad and its cargo jump back BY metres
  /// along z, speed kept.
  void Treadmill(float from = 230.0f, float by = 250.0f) {
    if (quad_->GetTransform().Position().z < from) return;
    engine_.RunBetweenFrames([&] {
      glm::vec3 p = quad_->GetTransform().Position();
      quad_->GetTransform().SetPosition(p - glm::vec3(0.0f, 0.0f, by));
    });
  }
  /// Sets the quad down on a slab of DEGREES on the open ground facing HEADING (90 uphill), at rest.
  void OnSlab(float degrees, float heading) {
    engine_.RunBetweenFrames([&] {
      const game::SlabStand stand = game::BuildTestSlab(engine_, degrees, -30.0f, 150.0f, heading);
      quad_->GetTransform().SetPosition(stand.at);
      quad_->GetTransform().SetRotation(stand.rotation);
      Stop(*quad_);
    });
  }
  void Key(const char* key, bool down) { engine_.GetInput().SetKey(key, down); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  /// Steps frame by frame until DONE says so or LIMIT seconds pass; the seconds taken, or nothing.
  std::optional<double> Until(double limit, const std::function<bool()>& done) {
    for (double t = 0.0; t < limit; t += kFrame) {
      Frames(1);
      if (done()) return t + kFrame;
    }
    return std::nullopt;
  }

  float Speed() const { return glm::length(body_->Velocity()); }
  /// rad/s of yaw
  float YawRate() const { return body_->AngularVelocity().y; }
  glm::quat Rotation() const { return quad_->GetTransform().Rotation(); }
  glm::vec3 Position() const { return quad_->GetTransform().Position(); }
  /// degrees between the quad's up and the world's up
  float Tilt() const { return glm::degrees(std::acos(std::clamp(quad_->GetTransform().Up().y, -1.0f, 1.0f))); }
  /// degrees of roll about the quad's own forward axis
  float Roll() const {
    const glm::vec3 right = quad_->GetTransform().Right();
    return glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)));
  }
  int Gear() const {
    auto* v = quad_->GetComponent<game::JsVehicleController>();
    return std::get<int>(engine::TypeOf<game::JsVehicleController>().FindField("currentGear")->get(*v));
  }
  engine::GameObject& Part(const char* path) const { return *engine_.FindByPath(quad_->Name() + "/" + path); }
  const engine::AudioSource& Sound(const char* name) const { return *Part(name).GetComponent<engine::AudioSource>(); }
  /// The cargo box still sits over the rack, upright side up.
  bool CargoAboard() const {
    const glm::vec3 local = quad_->GetTransform().InverseTransformPoint(
        engine_.FindByPath(quad_->Name() + "/Cargo")->GetTransform().Position());
    return std::fabs(local.x) < 0.5f && local.z > -0.95f && local.z < -0.25f && local.y > 0.7f && local.y < 1.6f;
  }
  bool AllWheelsDown() const { return WheelsDown() == 4; }
  int WheelsDown() const {
    int n = 0;
    for (const char* w : {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"})
      n += engine_.FindByPath(quad_->Name() + "/" + w)->GetComponent<engine::WheelCollider>()->IsGrounded() ? 1 : 0;
    return n;
  }

 private:
  static void Stop(engine::GameObject& o) {
    if (auto* b = o.GetComponent<engine::Rigidbody>(); b && b->IsLive()) {
      b->SetVelocity(glm::vec3(0.0f));
      b->SetAngularVelocity(glm::vec3(0.0f));
    }
    for (engine::GameObject* child : o.Children()) Stop(*child);
  }

  std::filesystem::path folder_;
  engine::Engine engine_;
  engine::GameObject* quad_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
};

std::string Seconds(const std::optional<double>& s) { return s ? fmt::format("{:.1f}", *s) : "never"; }

struct Figures {
  std::string zeroTo50, top, shifts, reverse, braking, hill, ice, mud, lean, limit, sideSlope, sideRamp, jumps, liftOff;
  std::string coast, still, hold, bars, noteDrops, silence;
};

/// m/s the quad reaches with W held from rest; the 0–50 time, top speed and its up-shifts.
void Launch(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  r.Key("W", true);
  std::optional<double> to50;
  float top = 0.0f;
  double topAt = 0.0;
  std::vector<float> shifts;
  int gear = r.Gear();
  std::vector<std::pair<double, float>> trace;
  for (double t = kFrame; t < 45.0; t += kFrame) {
    r.Frames(1);
    r.Treadmill();
    const float v = r.Speed();
    trace.emplace_back(t, v);
    if (!to50 && v * kKmh >= 50.0f) to50 = t;
    if (v > top) top = v;
    if (r.Gear() > gear) shifts.push_back(v * kKmh);
    gear = r.Gear();
  }
  for (const auto& [t, v] : trace)
    if (v >= 0.95f * top) {
      topAt = t;
      break;
    }
  f.zeroTo50 = Seconds(to50);
  f.top = fmt::format("{:.0f} ({:.0f})", top * kKmh, topAt);
  for (std::size_t i = 0; i < shifts.size(); ++i) f.shifts += fmt::format("{}{:.0f}", i ? ", " : "", shifts[i]);
  if (shifts.empty()) f.shifts = "none";
}

/// Reverse top speed with S held for 30 s, and whether the quad stayed on its wheels.
void Reverse(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, 200.0f}, 180.0f);
  r.Key("S", true);
  float top = 0.0f, tilt = 0.0f;
  for (double t = 0.0; t < 30.0; t += kFrame) {
    r.Frames(1);
    r.Treadmill();
    top = std::max(top, r.Speed());
    tilt = std::max(tilt, r.Tilt());
  }
  f.reverse = fmt::format("{:.0f}{}", top * kKmh, tilt > 60.0f ? " (tips over)" : "");
}

/// From 50 km/h (or its top speed), W up: the mean deceleration over 1 s off the throttle; then,
/// from 50 km/h again, the braking distance to rest with Space held.
void Slowing(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  r.Key("W", true);
  auto reach = [&] {
    float last = 0.0f;
    for (double t = 0.0; t < 60.0; t += kFrame) {
      r.Frames(1);
      r.Treadmill();
      if (r.Speed() * kKmh >= 50.0f) return true;
      if (t > 20.0 && r.Speed() < last + 1e-4f && std::fmod(t, 1.0) < kFrame) return false;
      if (std::fmod(t, 1.0) < kFrame) last = r.Speed();
    }
    return false;
  };
  const bool at50 = reach();
  const float from = r.Speed();
  r.Key("W", false);
  r.Seconds(1.0);
  const float lost = from - r.Speed();
  f.liftOff = fmt::format("{:.2f}{}", lost, at50 ? "" : fmt::format(" (from {:.0f})", from * kKmh));

  r.Key("W", true);
  const bool again = reach();
  const float start = r.Speed();
  r.Key("W", false);
  r.Key("Space", true);
  glm::vec3 p = r.Position();
  float travelled = 0.0f;
  r.Until(20.0, [&] {
    const glm::vec3 now = r.Position();
    // The treadmill's jump is no travel.
    if (glm::distance(now, p) < 5.0f) travelled += glm::distance(now, p);
    p = now;
    r.Treadmill();
    p = r.Position();
    return r.Speed() < 0.1f;
  });
  f.braking = fmt::format("{:.1f}{}", travelled, again ? "" : fmt::format(" (from {:.0f})", start * kKmh));
}

/// On the 12° slope facing uphill, held on the brake, then Space up and W down: seconds to 5 m of travel.
void HillStart(int quad, Figures& f) {
  const float x = 74.0f;
  const float y = (x - 70.0f) * std::tan(glm::radians(12.0f)) + 0.1f;
  Run r(quad, {x, y, 20.0f}, 90.0f);
  r.Key("Space", true);
  r.Seconds(kSettle);
  const glm::vec3 start = r.Position();
  r.Key("Space", false);
  r.Key("W", true);
  const auto t = r.Until(20.0, [&] { return glm::distance(r.Position(), start) >= 5.0f && r.Position().x > start.x; });
  f.hill = Seconds(t);
}

/// On a patch 40 m long from rest 2 m into it (its far end at FARZ): seconds to 20 km/h, or
/// OFF when the quad ran off it first.
std::string ToTwentyOnPatch(int quad, float startZ, float farZ, const char* off) {
  Run r(quad, {85.0f, 0.05f, startZ}, 0.0f);
  r.Key("W", true);
  const auto t = r.Until(20.0, [&] { return r.Speed() * kKmh >= 20.0f || r.Position().z > farZ; });
  return t && r.Position().z <= farZ ? fmt::format("{:.1f}", *t) : (t ? off : "never");
}

void Ice(int quad, Figures& f) { f.ice = ToTwentyOnPatch(quad, 62.0f, 100.0f, "off the ice"); }
void Mud(int quad, Figures& f) { f.mud = ToTwentyOnPatch(quad, 132.0f, 170.0f, "off the mud"); }

/// At 30 km/h, full right lock with the throttle held to keep 30 km/h: the steady roll in
/// degrees over the turn's second to fourth second, the most roll, and whether it tipped.
void Lean(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  r.Key("W", true);
  r.Until(60.0, [&] { return r.Speed() * kKmh >= 30.0f; });
  r.Key("D", true);
  float sum = 0.0f, most = 0.0f, roll = 0.0f;
  int n = 0;
  for (double t = 0.0; t < 4.0; t += kFrame) {
    r.Key("W", r.Speed() * kKmh < 30.0f);
    r.Frames(1);
    most = std::max(most, r.Tilt());
    roll = std::max(roll, std::fabs(r.Roll()));
    if (t >= 2.0) {
      sum += std::fabs(r.Roll());
      ++n;
    }
  }
  f.lean = most > 60.0f ? "tips over"
                        : fmt::format("{:.1f} (most {:.1f}, at {:.0f} km/h)", sum / static_cast<float>(n), roll,
                                      r.Speed() * kKmh);
}

/// From its top speed on the flat, full right lock with the throttle held for 4 s: the most roll
/// in degrees and whether a wheel left the ground, or that it tipped.
void LimitLean(int quad, Figures& f) {
  // The turn sweeps some 80 m on and 50 m to the right: it starts on the ground's left side,
  // at most 150 m up it.
  Run r(quad, {-40.0f, 0.0f, -50.0f}, 0.0f);
  r.Key("W", true);
  // Top speed: a second that gains under 0.05 m/s.
  for (float last = -1.0f; r.Speed() > last + 0.05f;) {
    last = r.Speed();
    for (int i = 0; i < 60; ++i) {
      r.Frames(1);
      r.Treadmill(150.0f, 200.0f);
    }
  }
  const float from = r.Speed();
  r.Key("D", true);
  float most = 0.0f, tilt = 0.0f;
  bool lifted = false;
  for (double t = 0.0; t < 4.0; t += kFrame) {
    r.Frames(1);
    most = std::max(most, std::fabs(r.Roll()));
    tilt = std::max(tilt, r.Tilt());
    lifted = lifted || r.WheelsDown() < 4;
  }
  f.limit = tilt > 60.0f
                ? fmt::format("tips over (from {:.0f} km/h)", from * kKmh)
                : fmt::format("{:.1f}{} (from {:.0f} km/h)", most, lifted ? ", lifts a wheel" : "", from * kKmh);
}

/// Across the 25° side slope from rest, held at 20 km/h for 8 s: the most tilt, or that it tipped.
void SideSlope(int quad, Figures& f) {
  const float x = 152.0f;
  Run r(quad, {x, (x - 145.0f) * std::tan(glm::radians(25.0f)) + 0.2f, 45.0f}, 0.0f);
  float tilt = 0.0f;
  for (double t = 0.0; t < 10.0; t += kFrame) {
    r.Key("W", r.Speed() * kKmh < 20.0f);
    r.Frames(1);
    tilt = std::max(tilt, r.Tilt());
  }
  f.sideSlope = tilt > 60.0f ? "tips over" : fmt::format("upright ({:.0f})", tilt);
}

/// Full throttle from 30 m at the one-sided ramp under the left wheels: the lip speed and
/// whether the quad tipped over within 4 s of it, or its most tilt.
void SideRamp(int quad, Figures& f) {
  Run r(quad, {105.0f, 0.0f, 110.0f}, 0.0f);
  r.Key("W", true);
  r.Until(20.0, [&] { return r.Position().z > 142.84f; });
  const float lip = r.Speed();
  r.Key("W", false);
  float tilt = 0.0f;
  for (double t = 0.0; t < 4.0; t += kFrame) {
    r.Frames(1);
    tilt = std::max(tilt, r.Tilt());
  }
  f.sideRamp = fmt::format("{} (lip {:.0f} km/h)", tilt > 60.0f ? "tips over" : fmt::format("upright, {:.0f}", tilt),
                           lip * kKmh);
}

/// Ten straight runs at the 15° ramp from 30 m, each a little to one side: landings with the cargo still aboard.
void Jumps(int quad, Figures& f) {
  int aboard = 0;
  float lip = 0.0f;
  for (int i = 0; i < 10; ++i) {
    const float side = -0.45f + 0.1f * static_cast<float>(i);
    Run r(quad, {120.0f + side, 0.0f, 137.6f - 30.0f}, 0.0f);
    r.Key("W", true);
    r.Until(20.0, [&] { return r.Position().z > 142.3f; });
    lip += r.Speed();
    r.Key("W", false);
    // In the air, then down on all four wheels, then to rest on the brake.
    r.Until(5.0, [&] { return !r.AllWheelsDown(); });
    r.Until(5.0, [&] { return r.AllWheelsDown(); });
    r.Key("Space", true);
    r.Until(10.0, [&] { return r.Speed() < 0.2f; });
    r.Seconds(1.0);
    aboard += r.CargoAboard() && r.Tilt() < 45.0f ? 1 : 0;
  }
  f.jumps = fmt::format("{}/10 (lip {:.0f} km/h)", aboard, lip / 10.0f * kKmh);
}

/// From 50 km/h, W up for 8 s: the speed left.
void Coast(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  r.Key("W", true);
  r.Until(20.0, [&] { return r.Speed() * kKmh >= 50.0f; });
  const float from = r.Speed();
  r.Key("W", false);
  r.Seconds(8.0);
  f.coast = fmt::format("{:.0f} → {:.0f}", from * kKmh, r.Speed() * kKmh);
}

/// No key for 6 s, at rest on the flat and facing down a 2° slab: the speed reached in km/h.
void StandStill(int quad, Figures& f) {
  for (float slope : {0.0f, 2.0f}) {
    Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
    if (slope > 0) r.OnSlab(slope, -90.0f);
    r.Seconds(kSettle + 6.0);
    f.still += fmt::format("{}{:.2f}", slope > 0 ? " / " : "", r.Speed() * kKmh);
  }
}

/// Held on the brake facing up, then down, a 30° slab: metres slid over 5 s after settling.
void Hold(int quad, Figures& f) {
  for (float heading : {90.0f, -90.0f}) {
    Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
    r.Key("Space", true);
    r.OnSlab(30.0f, heading);
    r.Seconds(kSettle);
    const glm::vec3 start = r.Position();
    r.Seconds(5.0);
    f.hold += fmt::format("{}{:.3f}", heading < 0 ? " / " : "", glm::distance(start, r.Position()));
  }
}

/// At rest, D held for 1 s: degrees the handlebars point right of the quad's heading, seen from above.
void Bars(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  r.Key("D", true);
  r.Seconds(1.0);
  const glm::vec3 forward = glm::inverse(r.Rotation()) * r.Part("Handlebars").GetTransform().Forward();
  f.bars = fmt::format("{:.0f}", glm::degrees(std::atan2(forward.x, forward.z)));
}

/// From rest with W held for 20 s: the engine note's pitch just before each up-shift and 0.2 s
/// after it, and the seconds from the start sound's first frame on which no engine sound plays.
void EngineSound(int quad, Figures& f) {
  Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
  const engine::AudioSource& start = r.Sound("engineStartAudioSource");
  const engine::AudioSource& loop = r.Sound("engineAudioSource");
  const engine::AudioSource& note = r.Sound("engineNoteAudioSource");
  r.Key("W", true);
  r.Until(2.0, [&] { return start.IsPlaying(); });
  int silent = 0;
  float before = note.Pitch();
  for (double t = 0.0; t < 20.0; t += kFrame) {
    const int gear = r.Gear();
    r.Frames(1);
    r.Treadmill();
    silent += start.IsPlaying() || loop.IsPlaying() ? 0 : 1;
    if (r.Gear() > gear) {
      r.Seconds(0.2);
      f.noteDrops += fmt::format("{}{:.2f} → {:.2f}", f.noteDrops.empty() ? "" : ", ", before, note.Pitch());
    }
    before = note.Pitch();
  }
  f.silence = fmt::format("{:.2f}", silent * kFrame);
}

/// The garage's figures: the top speed and 0–50 time of a launch on the flat, the sideways
/// acceleration of a full-lock turn from 40 km/h off the throttle (0.5 s to 1.5 s into it, past
/// what any quad's tyres hold), and the body's mass.
game::QuadStats Stats(int quad, const game::QuadEntry& entry) {
  game::QuadStats s;
  {
    Run r(quad, {0.0f, 0.0f, -60.0f}, 0.0f);
    r.Key("W", true);
    for (double t = kFrame; t < 45.0; t += kFrame) {
      r.Frames(1);
      r.Treadmill();
      if (s.zeroTo50 == 0.0f && r.Speed() * kKmh >= 50.0f) s.zeroTo50 = static_cast<float>(t);
      s.topSpeed = std::max(s.topSpeed, r.Speed() * kKmh);
    }
  }
  Run r(quad, {-40.0f, 0.0f, -50.0f}, 0.0f);
  r.Key("W", true);
  r.Until(30.0, [&] { return r.Speed() * kKmh >= 40.0f; });
  r.Key("W", false);
  r.Key("D", true);
  float sum = 0.0f;
  int n = 0;
  for (double t = kFrame; t < 1.5; t += kFrame) {
    r.Frames(1);
    if (t < 0.5) continue;
    sum += r.Speed() * std::fabs(r.YawRate());
    ++n;
  }
  s.grip = sum / static_cast<float>(n) / 9.81f;
  s.weight = entry.tuning.mass;
  return s;
}

void Row(const char* name, const std::vector<Figures>& all, std::string Figures::*cell) {
  std::string line = fmt::format("| {} |", name);
  for (const Figures& f : all) line += fmt::format(" {} |", f.*cell);
  std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto tunings = game::LoadQuadCatalogue(game::QuadCatalogueFile(), error);
  if (!tunings) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--stats") {
    std::vector<game::QuadStats> stats;
    for (std::size_t i = 0; i < tunings->size(); ++i) stats.push_back(Stats(static_cast<int>(i), (*tunings)[i]));
    std::FILE* out = std::fopen(argv[2], "w");
    const std::string text = game::QuadStatsText(stats);
    if (!out || std::fputs(text.c_str(), out) < 0 || std::fclose(out) != 0) {
      std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--stats FILE]\n", argv[0]);
    return 2;
  }
  std::vector<Figures> all(tunings->size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int q = static_cast<int>(i);
    Launch(q, all[i]);
    Reverse(q, all[i]);
    Slowing(q, all[i]);
    HillStart(q, all[i]);
    Ice(q, all[i]);
    Mud(q, all[i]);
    Lean(q, all[i]);
    LimitLean(q, all[i]);
    SideSlope(q, all[i]);
    SideRamp(q, all[i]);
    Jumps(q, all[i]);
    Coast(q, all[i]);
    StandStill(q, all[i]);
    Hold(q, all[i]);
    Bars(q, all[i]);
    EngineSound(q, all[i]);
  }
  std::string header = "| |", rule = "|---|";
  for (std::size_t i = 0; i < all.size(); ++i) {
    header += fmt::format(" quad {} |", i);
    rule += "---|";
  }
  std::puts(header.c_str());
  std::puts(rule.c_str());
  Row("0–50 km/h, s", all, &Figures::zeroTo50);
  Row("top speed km/h (95 % reached at, s)", all, &Figures::top);
  Row("up-shifts at km/h", all, &Figures::shifts);
  Row("reverse top speed km/h", all, &Figures::reverse);
  Row("50 → 0 km/h braking, m", all, &Figures::braking);
  Row("12° slope, hill start to 5 m of travel, s", all, &Figures::hill);
  Row("ice, 0–20 km/h, s", all, &Figures::ice);
  Row("mud, 0–20 km/h, s", all, &Figures::mud);
  Row("lean in a full-lock turn at 30 km/h, °", all, &Figures::lean);
  Row("most lean in a full-lock turn from top speed, °", all, &Figures::limit);
  Row("25° side slope across at 20 km/h, most tilt °", all, &Figures::sideSlope);
  Row("one-sided 15° ramp from 30 m, most tilt °", all, &Figures::sideRamp);
  Row("straight 15° ramp jumps from 30 m, cargo aboard", all, &Figures::jumps);
  Row("lift-off: m/s lost in 1 s off the throttle at 50 km/h", all, &Figures::liftOff);
  Row("coasting 8 s off the throttle, km/h", all, &Figures::coast);
  Row("no key for 6 s at rest, km/h reached (flat / 2° down)", all, &Figures::still);
  Row("braked on 30° for 5 s, m slid (facing up / down)", all, &Figures::hold);
  Row("handlebars at full lock right, °", all, &Figures::bars);
  Row("engine note pitch before → 0.2 s after each up-shift", all, &Figures::noteDrops);
  Row("silence between the start sound and the engine loop, s", all, &Figures::silence);
  return 0;
}
