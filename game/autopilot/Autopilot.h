// The autopilot: drives the active quad through the level by pressing the keys a player would.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

/// An engine service that runs in the frame's platform step, after the host's input and before
/// any behaviour reads it, so its key changes reach the quad's JSInputController in the next
/// frame, exactly as a player's would. It heads for the nearest remaining active "cube"
/// (straight-line distance), or for the first remaining one of that cube's level trail while on
/// the leg of the trail that leads there, then for the active "win", and stops in the finish; while it is on
/// the leg of its level's trail that leads there, it steers along that trail. It only presses
/// and releases W, A, S, D and Space; it never writes the controller or the bodies. Every
/// decision follows from the scene and scaled time, so a run repeats exactly.
class Autopilot {
 public:
  /// How it drives; the defaults keep the cargo on the rack of every quad.
  struct Settings {
    float cruiseSpeed = 10.0f;        ///< m/s on the flat and straight
    float turnSpeed = 4.0f;           ///< m/s when the way ahead turns by turnSlowAngle or more
    float turnSlowAngle = 60.0f;      ///< degrees
    float slopeSpeed = 6.0f;          ///< m/s while the quad pitches or rolls by slopeAngle or more ...
    float slopeAngle = 8.0f;          ///< degrees; ... or the ground just ahead rises or falls that steeply
    float fullLockAngle = 25.0f;      ///< degrees of heading error that ask for full steering
    float deadBand = 3.0f;            ///< degrees of heading error left uncorrected
    float lookAhead = 6.0f;           ///< metres of obstacle sight at a standstill ...
    float lookAheadPerSpeed = 0.9f;   ///< ... plus this many per m/s
    float clearance = 1.2f;           ///< metres each side of the centre line that must be free ahead
    float stuckSpeed = 0.4f;          ///< m/s below which a driven quad counts as stuck ...
    float stuckTime = 1.2f;           ///< ... for this many seconds of scaled time
    float backOffTime = 1.6f;         ///< seconds of scaled time spent backing off
    float turnAroundDistance = 7.0f;  ///< metres: a target this near inside the full-lock circle takes a K-turn
    float sightInterval = 0.05f;      ///< seconds of scaled time between two looks round; 0 looks every frame
    float trailLead = 2.0f;           ///< metres along the trail past the sight distance that it steers at
    float bendSlowAngle = 70.0f;      ///< degrees the trail turns within the braking reach that ask for turnSpeed
    float bendReach = 8.0f;           ///< metres of trail looked along for a bend at a standstill ...
    float bendReachPerSpeed = 1.2f;   ///< ... plus this many per m/s
  };

  explicit Autopilot(engine::Engine& engine);
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  /// ENGINE's autopilot, made and hooked into the platform step on first use (switched off).
  static Autopilot& Install(engine::Engine& engine);
  /// ENGINE's autopilot, or null when none was installed.
  static Autopilot* Find(const engine::Engine& engine);

  /// On: drives from the next frame on, whenever a level is on. Off: lets go of every key it holds.
  void SetOn(bool on);
  bool IsOn() const { return on_; }
  Settings& GetSettings() { return settings_; }

  /// The platform step; public for the hook only.
  void Step();

 private:
  enum class Mode { Drive, BackOff, TurnAround };
  struct Keys {
    bool w = false, a = false, s = false, d = false, space = false;
  };
  /// What one frame's decision starts from.
  struct Situation {
    float forwardSpeed = 0.0f;  ///< m/s along the quad's forward, negative backwards
    float speed = 0.0f;         ///< m/s
    glm::vec2 target{0.0f};     ///< metres to the target in the quad's frame (x right, y forward)
    float bearing = 0.0f;       ///< degrees to the target, positive to the right
    float bend = 0.0f;          ///< degrees the trail turns within the braking reach ahead
    double time = 0.0;          ///< seconds of scaled time
  };
  struct Sight {
    float heading = 0.0f;  ///< degrees relative to the quad's forward, positive to the right
    float free = 0.0f;     ///< metres free ahead of the nose along it, up to the look-ahead
  };

  /// World point to steer at for TARGET from AT: along its level's trail, or TARGET's centre.
  glm::vec3 Aim(const engine::GameObject& target, glm::vec3 at, float forwardSpeed) const;
  /// 0..1: how much a bend of BEND degrees of the trail ahead slows the quad.
  float BendShare(float bend) const;
  void ChooseMode(const Situation& now, float turningRadius);
  Keys Drive(engine::GameObject& quad, const Situation& now);
  Keys Reverse(const Situation& now) const;
  /// One ray of the fan, as the last look cast it.
  struct FanRay {
    glm::vec3 from{0.0f};       ///< world: where it starts, on the chassis' outline
    glm::vec3 direction{0.0f};  ///< world, unit
    glm::vec2 along{0.0f};      ///< unit, in the quad's frame (x right, y forward)
    float start = 0.0f;         ///< metres from the quad's middle to FROM
    float cast = 0.0f;          ///< metres from FROM looked along so far
    bool hit = false;           ///< it met an obstacle within CAST
  };

  /// Fills points_ with what the fan of rays from the quad's middle hits within RANGE metres, each
  /// ray cast first only as far as it crosses the lane along HEADING (degrees).
  void Look(engine::GameObject& quad, float range, float heading);
  /// Casts the rest of every ray of the last look, from where it stood then.
  void CompleteFan(const engine::GameObject& quad);
  /// Casts RAY on up to UPTO metres from its start, noting what it meets in points_.
  void Cast(FanRay& ray, float upTo, const engine::GameObject& quad);
  Sight ChooseHeading(const engine::GameObject& quad, float desired, float lookAhead);
  /// Degrees: the steepness of the ground between the quad and a point ahead that SPEED (m/s) sets.
  float GradeAhead(engine::GameObject& quad, float speed);
  float FreeDistance(float heading, float lookAhead) const;
  Keys Steer(Keys keys, float command) const;
  void Apply(const Keys& keys);
  void Track(std::size_t checkpoints, bool inFinish);

  engine::Engine& engine_;
  Settings settings_;
  bool on_ = false;
  Keys held_;
  Mode mode_ = Mode::Drive;
  double modeUntil_ = 0.0;     ///< seconds of scaled time
  double stuckSince_ = -1.0;   ///< seconds of scaled time; negative: moving
  float backOffSteer_ = 0.0f;  ///< -1 left, 1 right, while backing off
  float avoidSide_ = 1.0f;     ///< the side last chosen round an obstacle, to keep to it
  std::vector<glm::vec2>
      points_;               ///< obstacle points seen at the last look, metres in the quad's frame (x right, y forward)
  double nextLook_ = 0.0;    ///< seconds of scaled time
  std::vector<FanRay> fan_;  ///< the rays of the last look
  float fanRange_ = 0.0f;    ///< metres each ray of the last look reaches once complete
  float fanHeading_ = 0.0f;  ///< degrees: the heading whose lane the last look's rays were cast across
  bool fanComplete_ = true;  ///< every ray of the last look was cast its whole range
  std::size_t checkpoints_ = 0;
  bool inFinish_ = false;
};

}  // namespace game
