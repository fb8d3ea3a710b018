// The autopilot's rules: pick the target, look for a free way to it, then steer and hold a safe speed with the keys.
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/content/TrailLine.h"
#include "game/level/LevelQueries.h"
#include "game/vehicle/JSInputController.h"
#include "game/vehicle/JsVehicleController.h"

namespace game {
namespace {

/// metres above the quad's root of the obstacle rays: just under the chassis, above a wheel's hub
constexpr float kSightHeight = 0.35f;
/// degrees either side of straight ahead that the fan of obstacle rays covers, and between its rays
constexpr float kFanWidth = 100.0f;
constexpr float kFanStep = 4.0f;
/// metres the lane a look casts across is widened by, and degrees its heading may drift from
/// the look's before the look's rays are cast whole
constexpr float kFanLaneMargin = 0.3f;
constexpr float kFanHeadingDrift = 6.0f;
/// metres from the quad's middle to its nose and tail, and to its sides
constexpr float kQuadHalfLength = 1.0f;
constexpr float kQuadHalfWidth = 0.6f;
/// metres either side of the centre line that must be free beside the quad
constexpr float kNearLane = 0.85f;
/// a hit whose normal has at least this much up (slopes up to about 35°) is ground the quad can
/// drive on; anything steeper, a rock's flank or a bank, is steered round
constexpr float kGroundNormalY = 0.82f;
/// degrees between the headings tried round an obstacle, and the widest tried
constexpr float kHeadingStep = 15.0f;
constexpr float kWidestHeading = 100.0f;
/// metres ahead where the ground is compared with the ground under the quad, plus metres per m/s
constexpr float kGradeReach = 3.0f;
constexpr float kGradeReachPerSpeed = 0.6f;
/// metres above the quad that the ground probes start, and half their depth
constexpr float kGradeProbeHeight = 6.0f;
/// m/s: the slowest it creeps towards an obstacle before turning off
constexpr float kSlowestApproach = 2.5f;
/// m/s: the quad backs off no faster than this
constexpr float kReverseSpeed = 3.0f;
/// seconds of scaled time a K-turn may last before driving on regardless
constexpr double kTurnAroundTime = 3.0;
/// degrees of a bend of the trail ahead that do not slow the quad
constexpr float kGentleBend = 20.0f;
/// change of the steering value (−1..1) the key logic lets pass before it presses again
constexpr float kSteerBand = 0.05f;

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

/// Metres: the radius the quad turns on at full lock, with room for the tyres' slip.
float TurningRadius(const JsVehicleController& vehicle) {
  float wheelbase = 1.4f;
  if (vehicle.frontLeftWheel && vehicle.rearLeftWheel)
    wheelbase = glm::distance(vehicle.frontLeftWheel->Owner().GetTransform().LocalPosition(),
                              vehicle.rearLeftWheel->Owner().GetTransform().LocalPosition());
  const float lock = glm::radians(std::clamp(vehicle.maxSteerAngle, 10.0f, 60.0f));
  return 1.3f * wheelbase / std::tan(lock);
}

/// The target POINT lies inside the circle the quad would drive at full lock on its side, so
/// driving forward only circles round it.
bool InsideTurningCircle(glm::vec2 local, float radius, float margin) {
  return glm::distance(glm::vec2(std::fabs(local.x), local.y), glm::vec2(radius, 0.0f)) < radius * margin;
}

/// The trail of the level TARGET belongs to; null when it has none.
const TrailPath* TrailOf(const engine::GameObject& target) {
  const engine::GameObject* level = target.Parent();
  return level ? level->GetComponent<TrailPath>() : nullptr;
}

/// The first gate of TARGET's trail still among CUBES, when the quad AT (world x and z) is on the
/// leg of the trail that leads there: a winding trail may pass near a later checkpoint first, and
/// it leads through them in its order. TARGET when it has no trail or the quad is off that leg
/// (the free modes start away from every trail).
engine::GameObject& FirstOnItsTrail(engine::GameObject& target, const std::vector<engine::GameObject*>& cubes,
                                    glm::vec2 at) {
  const TrailPath* path = TrailOf(target);
  if (!path) return target;
  for (const engine::Ref<engine::GameObject>& gate : path->gates)
    if (std::find(cubes.begin(), cubes.end(), gate.Get()) != cubes.end())
      return path->Ahead(*gate.Get(), at, 0.0f) ? *gate.Get() : target;
  return target;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine) : engine_(engine) {}

Autopilot& Autopilot::Install(engine::Engine& engine) {
  if (Autopilot* existing = engine.GetService<Autopilot>()) return *existing;
  Autopilot& autopilot = engine.AddService(std::make_unique<Autopilot>(engine));
  engine.AddPlatformHook([&autopilot] { autopilot.Step(); });
  return autopilot;
}

Autopilot* Autopilot::Find(const engine::Engine& engine) { return engine.GetService<Autopilot>(); }

void Autopilot::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  mode_ = Mode::Drive;
  stuckSince_ = -1.0;
  if (!on) Apply({});
  engine_.GetLog().Info(on ? "Autopilot on." : "Autopilot off.");
}

void Autopilot::Step() {
  if (!on_) return;
  JsVehicleController* vehicle = ActiveQuad(engine_);
  const auto cubes = engine_.FindObjectsWithTag(kCheckpointTag);
  const auto wins = engine_.FindObjectsWithTag(kFinishTag);
  if (!vehicle || (cubes.empty() && wins.empty())) {
    Apply({});
    mode_ = Mode::Drive;
    stuckSince_ = -1.0;
    return;
  }
  engine::GameObject& quad = vehicle->Owner();
  const engine::Transform& t = quad.GetTransform();
  const glm::vec3 at = t.Position();

  engine::GameObject* target = nullptr;
  float nearest = INFINITY;
  for (engine::GameObject* cube : cubes)
    if (float d = glm::distance(at, VolumeCentre(*cube)); d < nearest) {
      nearest = d;
      target = cube;
    }
  if (target) target = &FirstOnItsTrail(*target, cubes, {at.x, at.z});
  if (!target) target = wins.front();
  // The chassis, not the root on the ground, is what the finish must hold.
  const bool inFinish = cubes.empty() && InsideVolume(*target, at + t.Up() * kSightHeight);
  Track(cubes.size(), inFinish);
  if (inFinish) {
    Keys stop;
    stop.space = true;
    Apply(stop);
    return;
  }

  const auto* body = quad.GetComponent<engine::Rigidbody>();
  const glm::vec3 velocity = body ? body->Velocity() : glm::vec3(0.0f);
  const float forwardSpeed = glm::dot(velocity, t.Forward());
  Situation now;
  if (const auto* path = TrailOf(*target))
    now.bend = path->BendAhead(*target, {at.x, at.z},
                               settings_.bendReach + settings_.bendReachPerSpeed * std::max(forwardSpeed, 0.0f));
  const glm::vec3 toTarget = t.InverseTransformDirection(Aim(*target, at, forwardSpeed) - at);
  now.forwardSpeed = forwardSpeed;
  now.speed = glm::length(velocity);
  now.target = {toTarget.x, toTarget.z};
  now.bearing = glm::degrees(std::atan2(now.target.x, now.target.y));
  now.time = engine_.GetTime().Now();
  ChooseMode(now, TurningRadius(*vehicle));
  Apply(mode_ == Mode::Drive ? Drive(quad, now) : Reverse(now));
}

float Autopilot::BendShare(float bend) const {
  return std::clamp((bend - kGentleBend) / (settings_.bendSlowAngle - kGentleBend), 0.0f, 1.0f);
}

glm::vec3 Autopilot::Aim(const engine::GameObject& target, glm::vec3 at, float forwardSpeed) const {
  // A point on the trail a little past what the quad sees ahead: it drives the track, and comes
  // back onto it after going round something, rather than cutting across to the gate.
  const TrailPath* path = TrailOf(target);
  const float reach =
      settings_.lookAhead + settings_.lookAheadPerSpeed * std::max(forwardSpeed, 0.0f) + settings_.trailLead;
  if (const auto on = path ? path->Ahead(target, {at.x, at.z}, reach) : std::nullopt) return {on->x, at.y, on->y};
  return VolumeCentre(target);
}

void Autopilot::ChooseMode(const Situation& now, float turningRadius) {
  // Stuck: driven but not moving. Forwards into something: back off with the wheels turned so
  // that the nose swings towards the target. Backwards into something: drive on.
  if ((held_.w || held_.s) && now.speed < settings_.stuckSpeed && mode_ != Mode::BackOff) {
    if (stuckSince_ < 0.0) stuckSince_ = now.time;
    if (now.time - stuckSince_ >= settings_.stuckTime) {
      stuckSince_ = -1.0;
      if (held_.w) {
        mode_ = Mode::BackOff;
        modeUntil_ = now.time + settings_.backOffTime;
        backOffSteer_ = -Sign(now.bearing);
        avoidSide_ = Sign(now.bearing);
      } else {
        mode_ = Mode::Drive;
      }
    }
  } else {
    stuckSince_ = -1.0;
  }
  if (mode_ != Mode::Drive && now.time >= modeUntil_) mode_ = Mode::Drive;
  const float distance = glm::length(now.target);
  if (mode_ == Mode::Drive && distance < settings_.turnAroundDistance &&
      InsideTurningCircle(now.target, turningRadius, 1.0f)) {
    mode_ = Mode::TurnAround;
    modeUntil_ = now.time + kTurnAroundTime;
  }
  if (mode_ == Mode::TurnAround &&
      (!InsideTurningCircle(now.target, turningRadius, 1.6f) || std::fabs(now.bearing) < 20.0f))
    mode_ = Mode::Drive;
}

Autopilot::Keys Autopilot::Reverse(const Situation& now) const {
  // Reversing with the wheels turned away from the target swings the nose towards it.
  Keys keys = Steer({}, mode_ == Mode::BackOff ? backOffSteer_ : -Sign(now.bearing));
  keys.s = -now.forwardSpeed < kReverseSpeed;
  return keys;
}

Autopilot::Keys Autopilot::Drive(engine::GameObject& quad, const Situation& now) {
  const float forward = std::max(now.forwardSpeed, 0.0f);
  const float sight =
      std::min(settings_.lookAhead + settings_.lookAheadPerSpeed * forward, glm::length(now.target) + 1.0f);
  const float desired = std::clamp(now.bearing, -kWidestHeading, kWidestHeading);
  Look(quad, sight + 2.0f * kQuadHalfLength, desired);
  const Sight way = ChooseHeading(quad, desired, sight);
  const float heading = way.heading;
  Keys keys = Steer(
      {}, std::fabs(heading) < settings_.deadBand ? 0.0f : std::clamp(heading / settings_.fullLockAngle, -1.0f, 1.0f));

  // The speed the way allows: slower into a turn, on or before a slope and towards an obstacle.
  // A bend of the trail ahead slows it as much as a turn of its heading now would.
  const float turn = std::max(std::clamp((std::fabs(heading) - 10.0f) / (settings_.turnSlowAngle - 10.0f), 0.0f, 1.0f),
                              BendShare(now.bend));
  float wanted = settings_.cruiseSpeed + (settings_.turnSpeed - settings_.cruiseSpeed) * turn;
  const engine::Transform& t = quad.GetTransform();
  const float lean = std::clamp(std::max(std::fabs(t.Forward().y), std::fabs(t.Right().y)), 0.0f, 1.0f);
  if (std::max(glm::degrees(std::asin(lean)), GradeAhead(quad, forward)) >= settings_.slopeAngle)
    wanted = std::min(wanted, settings_.slopeSpeed);
  if (way.free < sight) wanted = std::min(wanted, std::max(kSlowestApproach, way.free * 0.7f));

  if (now.forwardSpeed < wanted - 0.3f)
    keys.w = true;
  else if (now.forwardSpeed > wanted + 1.5f)
    keys.space = true;
  return keys;
}

void Autopilot::Look(engine::GameObject& quad, float range, float heading) {
  // The fan of rays is most of what a level frame costs; a look a few frames old is still within
  // the clearance at cruising speed.
  const double now = engine_.GetTime().Now();
  if (now < nextLook_) return;
  nextLook_ = now + settings_.sightInterval;
  points_.clear();
  fan_.clear();
  fanRange_ = range;
  fanHeading_ = heading;
  const engine::Transform& t = quad.GetTransform();
  const glm::vec3 up = t.Up();
  const glm::vec3 middle = t.TransformPoint({0.0f, kSightHeight, 0.0f});
  // Only what lies in the lane along the heading decides when that lane is free, and while it
  // is, the rest of each ray is never asked: each is cast first only as far as it can reach
  // into the lane, widened for the heading's drift until the next look.
  const float halfWidth = settings_.clearance + kFanLaneMargin;
  const float behind = kQuadHalfLength + kFanLaneMargin;
  for (float angle = -kFanWidth; angle <= kFanWidth; angle += kFanStep) {
    const float a = glm::radians(angle);
    FanRay ray;
    ray.direction = glm::angleAxis(a, up) * t.Forward();
    ray.along = {std::sin(a), std::cos(a)};
    // Each ray starts at the chassis' outline: the fan sees what lies round the quad.
    ray.start = std::min((kQuadHalfWidth + 0.05f) / std::max(std::fabs(ray.along.x), 1e-3f),
                         (kQuadHalfLength + 0.05f) / std::max(std::fabs(ray.along.y), 1e-3f));
    ray.from = middle + ray.direction * ray.start;
    const float off = glm::radians(std::max(std::fabs(angle - heading) - kFanHeadingDrift, 0.0f));
    float inLane = range + ray.start;
    if (std::sin(off) > 1e-3f) inLane = std::min(inLane, halfWidth / std::sin(off));
    if (std::cos(off) < -1e-3f) inLane = std::min(inLane, behind / -std::cos(off));
    Cast(ray, std::clamp(inLane - ray.start, 0.0f, range), quad);
    fan_.push_back(ray);
  }
  fanComplete_ = false;
}

void Autopilot::CompleteFan(const engine::GameObject& quad) {
  if (fanComplete_) return;
  for (FanRay& ray : fan_) Cast(ray, fanRange_, quad);
  fanComplete_ = true;
}

void Autopilot::Cast(FanRay& ray, float upTo, const engine::GameObject& quad) {
  if (ray.hit || upTo <= ray.cast) return;
  const auto ground = [](const engine::RaycastHit& hit) { return hit.normal.y >= kGroundNormalY; };
  if (auto hit =
          RaycastPast(engine_, ray.from + ray.direction * ray.cast, ray.direction, upTo - ray.cast, quad, ground)) {
    points_.push_back(ray.along * (ray.start + ray.cast + hit->distance));
    ray.hit = true;
  }
  ray.cast = upTo;
}

float Autopilot::GradeAhead(engine::GameObject& quad, float speed) {
  // Compare the ground a little way ahead with the ground under the quad, so it slows before a
  // slope or a drop rather than on it.
  const engine::Transform& t = quad.GetTransform();
  glm::vec3 flat = t.Forward();
  flat.y = 0.0f;
  if (glm::length(flat) < 0.1f) return 0.0f;
  const float reach = kGradeReach + kGradeReachPerSpeed * speed;
  const glm::vec3 at = t.Position();
  const glm::vec3 ahead = at + glm::normalize(flat) * reach;
  const glm::vec3 up(0.0f, kGradeProbeHeight, 0.0f);
  const auto here = GroundBelow(engine_, at + up, 2.0f * kGradeProbeHeight, quad);
  const auto there = GroundBelow(engine_, ahead + up, 2.0f * kGradeProbeHeight, quad);
  if (!here || !there) return 0.0f;
  return glm::degrees(std::atan(std::fabs(*there - *here) / reach));
}

Autopilot::Sight Autopilot::ChooseHeading(const engine::GameObject& quad, float desired, float lookAhead) {
  // The look's rays reach only across the lane it was cast for: another lane needs them whole.
  if (std::fabs(desired - fanHeading_) > kFanHeadingDrift) CompleteFan(quad);
  Sight best{desired, FreeDistance(desired, lookAhead)};
  if (best.free >= lookAhead) return best;
  CompleteFan(quad);
  // Fan out from the target's bearing, trying the side taken last time first, so the quad
  // keeps to one side of an obstacle instead of wavering in front of it.
  for (float offset = kHeadingStep; offset <= 2.0f * kWidestHeading; offset += kHeadingStep) {
    for (float side : {avoidSide_, -avoidSide_}) {
      const float heading = desired + side * offset;
      if (std::fabs(heading) > kWidestHeading) continue;
      const float free = FreeDistance(heading, lookAhead);
      if (free >= lookAhead) {
        avoidSide_ = side;
        return {heading, free};
      }
      if (free > best.free) best = {heading, free};
    }
  }
  return best;
}

float Autopilot::FreeDistance(float heading, float lookAhead) const {
  // The quad sweeps a lane along HEADING: as wide as the clearance ahead, and only a little
  // wider than the quad beside it, where anything closer would already be touching.
  const float h = glm::radians(heading);
  const glm::vec2 along(std::sin(h), std::cos(h));
  const glm::vec2 across(along.y, -along.x);
  float free = lookAhead;
  for (const glm::vec2 p : points_) {
    const float ahead = glm::dot(p, along);
    if (ahead < -kQuadHalfLength) continue;
    const float lane = ahead < kQuadHalfLength + 0.5f ? kNearLane : settings_.clearance;
    if (std::fabs(glm::dot(p, across)) < lane) free = std::min(free, std::max(ahead - kQuadHalfLength, 0.0f));
  }
  return free;
}

Autopilot::Keys Autopilot::Steer(Keys keys, float command) const {
  // The steering value eases towards the held key and back to centre when it is let go, so
  // holding or releasing A or D around the wanted value keeps it within the band.
  const auto* input = engine_.FindFirstObjectOfType<JSInputController>();
  const float now = input ? input->GetHorizontalInput() : engine_.GetInput().GetAxis("Horizontal");
  const float error = command - now;
  if (command >= 1.0f || error > kSteerBand)
    keys.d = true;
  else if (command <= -1.0f || error < -kSteerBand)
    keys.a = true;
  return keys;
}

void Autopilot::Apply(const Keys& keys) {
  engine::Input& input = engine_.GetInput();
  const struct {
    const char* name;
    bool Keys::*key;
  } map[] = {{"W", &Keys::w}, {"A", &Keys::a}, {"S", &Keys::s}, {"D", &Keys::d}, {"Space", &Keys::space}};
  for (const auto& m : map)
    if (keys.*m.key != held_.*m.key) input.SetKey(m.name, keys.*m.key);
  held_ = keys;
}

void Autopilot::Track(std::size_t checkpoints, bool inFinish) {
  if (checkpoints < checkpoints_)
    engine_.GetLog().Info("Autopilot collected a checkpoint; " + std::to_string(checkpoints) + " left.");
  checkpoints_ = checkpoints;
  if (inFinish && !inFinish_) engine_.GetLog().Info("Autopilot reached the finish.");
  inFinish_ = inFinish;
}

}  // namespace game
