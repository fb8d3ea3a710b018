// The quad's object tree. The root stands on the ground between the wheels; parts hang off it
// on child objects named after the controller fields that point to them.
#include "game/content/QuadBuilder.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioState.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Names.h"
#include "game/content/QuadLooks.h"
#include "game/content/Sounds.h"
#include "game/content/Surfaces.h"
#include "game/vehicle/ChaseLookAhead.h"
#include "game/vehicle/HandlebarSteer.h"
#include "game/vehicle/RollingSound.h"

namespace game {
namespace {

// Lengths below are of the base quad (QuadLooks.h); each quad scales them by its body's size.
/// metres: the chassis box's centre above the ground at rest
constexpr float kChassisHeight = 0.6f;
/// metres above the root of the rack's top, where the cargo sits
constexpr float kRackTop = 0.9f;
/// metres along z of the rack's centre, behind the seat
constexpr float kRackZ = -0.6f;
/// metres along z from the root to each axle
constexpr float kHalfWheelbase = 0.7f;
/// metres from the wheel's centre up to where its collider's suspension hangs at rest
constexpr float kAxleToMount = 0.2f;
/// metres: the crate, the same on every quad
constexpr glm::vec3 kCargoSize{0.5f, 0.35f, 0.45f};

/// metres above the ground of the body's centre of mass: a real ATV's with its rider aboard
constexpr float kCenterOfMassHeight = 0.55f;
/// metres above the contact where the tyre forces act: the roll centre of the wishbones.
/// Half the track over the centre of mass's height above it (0.55 m / 0.45 m) stays above the
/// grip the tyres keep while they slide at the limit, so a flat turn leans the quad without
/// tipping it; the swing of the hardest turn-in lifts an inside wheel of the grippiest, and a
/// ramp under one side tips any of them.
constexpr float kForceHeight = 0.1f;
/// N/m per wheel
constexpr float kSpring = 9000.0f;
/// N/m of each axle's anti-roll bar: with the springs it holds the lean at the limit to 4–8°
constexpr float kAntiRoll = 2000.0f;
/// N·s/m per wheel
constexpr float kDamper = 1200.0f;
/// m/s of wheel speed the governor allows in reverse, on every quad: a walking-pace crawl.
constexpr float kReverseTopSpeed = 4.5f;
/// Share of a tyre's load that resists its rolling: knobbly tyres on firm ground.
constexpr float kRollingResistance = 0.02f;
/// m/s² the engine's braking takes off a quad rolling with the throttle let off, on top of
/// rolling resistance and air drag; it also holds a stopped quad on gentle ground.
constexpr float kEngineBraking = 0.55f;
/// N per (m/s)² of air drag on a quad and its rider (½ · 1.2 kg/m³ · 0.9 m² of drag area).
constexpr float kAirDrag = 0.54f;

engine::WheelSettings Wheel(const QuadTuning& t) {
  engine::WheelSettings w;
  w.radius = t.wheelRadius;
  w.mass = 15.0f;
  w.suspensionDistance = 0.3f;
  // Soft enough that the body leans into a turn, the bar holding the lean in its band; the
  // tyres gain less grip than load, so the loaded outside pair of a hard turn slides before
  // the quad tips.
  w.suspension = {kSpring, kDamper, 0.5f};
  w.forceAppPointDistance = kForceHeight;
  w.antiRoll = kAntiRoll;
  w.loadSensitivity = t.loadSensitivity;
  w.topSpeed = t.topSpeed;
  w.reverseTopSpeed = kReverseTopSpeed;
  w.rollingResistance = kRollingResistance;
  w.airDrag = kAirDrag / 4.0f;
  // Knobbly tyres dig in when locked: a skid keeps most of the grip, so the brake stops a
  // quad from 50 km/h in 10 to 15 m.
  w.forwardFriction.asymptoteValue = 0.7f;
  w.forwardFriction.stiffness = t.grip;
  w.sidewaysFriction.stiffness = t.grip;
  return w;
}

engine::MeshRenderer& Mesh(engine::GameObject& o, engine::PrimitiveKind kind, glm::vec3 size, glm::vec4 colour) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = engine::Mesh::Primitive(kind, size);
  r.material.baseColour = colour;
  return r;
}

/// Draws the shared code-built mesh DATA on O.
engine::MeshRenderer& Look(engine::GameObject& o, std::shared_ptr<const engine::MeshData> data) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = engine::Mesh::Shaped(std::move(data));
  return r;
}

/// How one lamp of a light group shines.
struct LampUse {
  std::vector<engine::Ref<engine::GameObject>>& group;
  engine::LightType type;
  float range;      ///< metres
  float intensity;  ///< multiplier of the colour
};

LampUse UseOf(QuadLamp kind, JSVehicleLightControl& c, JSPoliceSiren& siren) {
  using engine::LightType;
  switch (kind) {
    case QuadLamp::Headlight: return {c.headlightElements, LightType::Spot, 40.0f, 3.0f};
    case QuadLamp::Extra: return {c.extraLightsElements, LightType::Spot, 60.0f, 2.0f};
    case QuadLamp::Signal: return {c.signalElements, LightType::Point, 3.0f, 0.8f};
    case QuadLamp::Reverse: return {c.reverseLightsElements, LightType::Spot, 8.0f, 1.0f};
    case QuadLamp::Brake: return {c.brakeLightsElements, LightType::Point, 3.0f, 0.8f};
    case QuadLamp::SirenRed: return {siren.redLights, LightType::Point, 8.0f, 1.0f};
    case QuadLamp::SirenBlue: break;
  }
  return {siren.blueLights, LightType::Point, 8.0f, 1.0f};
}

/// Every lamp of the light control and the siren, where the quad's look puts its lens: the
/// light and its glowing lens on one object, dark until its group is switched on. Heads and
/// extras are spots that light the ground ahead; the others glow and only tint what is near,
/// so a siren by day does not paint the meadow.
void BuildLights(engine::Engine& engine, engine::GameObject& root, const QuadEntry& quad, JSVehicleLightControl& c,
                 JSPoliceSiren& siren) {
  const float size = QuadBodyScale(quad.tuning.track);
  for (const LampLook& l : QuadLampLooks(quad.build)) {
    const LampUse use = UseOf(l.kind, c, siren);
    auto& o = engine.CreateObject(l.name, &root);
    o.GetTransform().SetLocalPosition(l.position * size);
    o.GetTransform().SetLocalScale(glm::vec3(size));
    o.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(l.heading), glm::vec3(0, 1, 0)) *
                                      glm::angleAxis(glm::radians(l.pitch), glm::vec3(1, 0, 0)));
    auto& light = o.AddComponent<engine::Light>();
    light.type = use.type;
    light.colour = LampColour(l.kind);
    light.intensity = use.intensity;
    light.range = use.range;
    light.spotAngle = 60.0f;
    // Unlit bright colour: the lens reads as lit in sun and in the dark alike.
    auto& lens = Look(o, LitLens(l.kind));
    lens.material.baseColour = glm::vec4(light.colour, 1.0f);
    lens.material.emissive = light.colour * 1.5f;
    lens.castShadows = false;
    o.SetActive(false);
    use.group.push_back(&o);
  }
}

}  // namespace

engine::AudioSource& BuildSound(engine::Engine& engine, engine::GameObject& parent, const char* name, const char* clip,
                                double seconds) {
  auto& source = engine.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
  source.clip = engine::ClipNamed(engine, clip, seconds);
  source.playOnAwake = false;
  return source;
}

void HingeAnimation::Describe(engine::TypeBuilder<HingeAnimation>& b) {
  b.Field("animator", &HingeAnimation::animator)
      .Field("axis", &HingeAnimation::axis)
      .Field("openAngle", &HingeAnimation::openAngle)
      .Field("swingSpeed", &HingeAnimation::swingSpeed)
      .Field("currentAngle", &HingeAnimation::currentAngle);
}

void HingeAnimation::OnCreated() { shutRotation = GetTransform().LocalRotation(); }

void HingeAnimation::OnFrame() {
  if (!animator->Enabled()) return;
  const float target = animator->GetBool("IsOpen") ? openAngle : 0.0f;
  const float step = swingSpeed * static_cast<float>(GetTime().DeltaTime());
  const float gap = target - currentAngle;
  currentAngle = std::abs(gap) <= step ? target : currentAngle + std::copysign(step, gap);
  GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(currentAngle), axis) * shutRotation);
}

JSVehicleDoor& BuildHingedDoor(engine::Engine& engine, engine::GameObject& hinge, glm::vec3 size, glm::vec3 axis,
                               float openAngle, const char* openClip, const char* closeClip) {
  engine::ColliderSettings panel;
  panel.center = {0.0f, size.y / 2.0f, size.z / 2.0f};
  hinge.AddComponent<engine::Collider>(engine::BoxShape{size}, panel);
  auto& look = engine.CreateObject("Panel", &hinge);
  look.GetTransform().SetLocalPosition(panel.center);
  Mesh(look, engine::PrimitiveKind::Box, size, {0.45f, 0.3f, 0.15f, 1.0f});

  auto& animator = hinge.AddComponent<engine::Animator>();
  auto& animation = hinge.AddComponent<HingeAnimation>();
  animation.animator = &animator;
  animation.axis = axis;
  animation.openAngle = openAngle;
  auto& door = hinge.AddComponent<JSVehicleDoor>();
  door.doorAnimator = &animator;
  door.openSound = &BuildSound(engine, hinge, "openSound", openClip, 0.6);
  door.closeSound = &BuildSound(engine, hinge, "closeSound", closeClip, 0.5);
  return door;
}

namespace {

/// Puffs from the contact patch that swell, drift up a little and thin out within a second or two.
const engine::ParticleSettings kDust{
    .emissionRate = 40.0f,
    .colour = {0.58f, 0.47f, 0.33f, 0.55f},
    .maxParticles = 48,
    .lifetime = 1.4f,
    .lifetimeJitter = 0.4f,
    .startSize = 0.35f,
    .endSize = 1.5f,
    .startVelocity = {0.0f, 0.7f, 0.0f},
    .velocityJitter = 0.35f,
    .wind = {0.0f, 0.25f, 0.0f},
    .drag = 1.5f,
    .groundColours = {},
};

/// The body with its colliders, the rack the cargo rides on and its rails; the object that
/// marks the centre of mass, which it returns.
engine::GameObject& BuildFrame(engine::Engine& engine, engine::GameObject& root, const QuadTuning& tuning,
                               const QuadMeshes& meshes) {
  const float size = QuadBodyScale(tuning.track);
  // Where a real ATV with its rider carries its weight.
  const glm::vec3 centerOfMass{0.0f, kCenterOfMassHeight * size, 0.0f};
  engine::RigidbodySettings body;
  body.mass = tuning.mass;
  body.neverSleep = true;
  body.centerOfMass = centerOfMass;
  root.AddComponent<engine::Rigidbody>(body);

  auto& chassis = engine.CreateObject("Body", &root);
  chassis.GetTransform().SetLocalPosition({0.0f, kChassisHeight * size, 0.0f});
  chassis.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(1.2f, 0.4f, 2.0f) * size});
  // One draw for all that rides rigidly on the frame, rack, rails and rider included.
  auto& look = engine.CreateObject("Look", &root);
  look.GetTransform().SetLocalScale(glm::vec3(size));
  Look(look, meshes.body);

  auto& rack = engine.CreateObject("Rack", &root);
  rack.GetTransform().SetLocalPosition({0.0f, kRackTop * size - 0.05f, kRackZ * size});
  rack.AddComponent<engine::Collider>(engine::BoxShape{glm::vec3(1.0f, 0.1f, 0.7f) * size});

  // A low rail round the rack holds the cargo through acceleration, braking and turns; a
  // hard landing, a rollover or a steep tilt still throws it over.
  const struct {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
  } rails[] = {
      {"RailFront", {0.0f, 0.0f, 0.325f}, {1.0f, 0.12f, 0.05f}},
      {"RailBack", {0.0f, 0.0f, -0.325f}, {1.0f, 0.12f, 0.05f}},
      {"RailLeft", {-0.475f, 0.0f, 0.0f}, {0.05f, 0.12f, 0.6f}},
      {"RailRight", {0.475f, 0.0f, 0.0f}, {0.05f, 0.12f, 0.6f}},
  };
  for (const auto& r : rails) {
    auto& rail = engine.CreateObject(r.name, &rack);
    rail.GetTransform().SetLocalPosition(r.centre * size + glm::vec3(0.0f, 0.05f + r.size.y * size / 2.0f, 0.0f));
    rail.AddComponent<engine::Collider>(engine::BoxShape{r.size * size});
  }

  auto& com = engine.CreateObject("centerOfMassObject", &root);
  com.GetTransform().SetLocalPosition(centerOfMass);
  return com;
}

JsVehicleController& BuildController(engine::GameObject& root, const QuadTuning& tuning, engine::GameObject& com) {
  auto& v = root.AddComponent<JsVehicleController>();
  v.motorForce = tuning.motorForce;
  v.maxSteerAngle = tuning.maxSteerAngle;
  v.brakeForce = tuning.brakeForce;
  v.gearRatios = tuning.gearRatios;
  v.shiftThreshold = tuning.shiftThreshold;
  v.enable4x4 = tuning.enable4x4;
  v.centerOfMassObject = &com;
  return v;
}

/// Each wheel's collider, its drawn wheel and its dust, on objects named after the controller's fields.
void BuildWheels(engine::Engine& engine, engine::GameObject& root, JsVehicleController& v, const QuadTuning& tuning,
                 const QuadMeshes& meshes) {
  const struct {
    const char* corner;
    glm::vec3 side;  ///< −1 or 1 across (x) and along (z)
    engine::Ref<engine::WheelCollider>& collider;
    engine::Ref<engine::GameObject>& transform;
    engine::Ref<engine::ParticleSystem>& particles;
  } wheels[] = {
      {"frontLeft", {-1.0f, 0.0f, 1.0f}, v.frontLeftWheel, v.frontLeftWheelTransform, v.frontLeftDustParticleSystem},
      {"frontRight", {1.0f, 0.0f, 1.0f}, v.frontRightWheel, v.frontRightWheelTransform, v.frontRightDustParticleSystem},
      {"rearLeft", {-1.0f, 0.0f, -1.0f}, v.rearLeftWheel, v.rearLeftWheelTransform, v.rearLeftDustParticleSystem},
      {"rearRight", {1.0f, 0.0f, -1.0f}, v.rearRightWheel, v.rearRightWheelTransform, v.rearRightDustParticleSystem},
  };
  const QuadLayout layout = LayoutOf(tuning);
  for (std::size_t k = 0; k < std::size(wheels); ++k) {
    const auto& w = wheels[k];
    const std::string corner = w.corner;
    const glm::vec3 centre = layout.wheelCentres[k];
    const glm::vec3 ground{centre.x, 0.0f, centre.z};
    auto& wheel = engine.CreateObject(corner + "Wheel", &root);
    wheel.GetTransform().SetLocalPosition(centre + glm::vec3(0.0f, kAxleToMount, 0.0f));
    engine::WheelSettings settings = Wheel(tuning);
    const bool driven = &w.collider == &v.frontLeftWheel || &w.collider == &v.frontRightWheel || tuning.enable4x4;
    if (driven)
      settings.engineBraking = kEngineBraking * tuning.mass * tuning.wheelRadius / (tuning.enable4x4 ? 4.0f : 2.0f);
    w.collider = &wheel.AddComponent<engine::WheelCollider>(settings);
    v.wheelCollidersBrake.push_back(w.collider);

    auto& mesh = engine.CreateObject(corner + "WheelTransform", &root);
    mesh.GetTransform().SetLocalPosition(centre);
    w.transform = &mesh;
    // The controller moves this object onto the wheel's pose (spin, steer and suspension) every
    // frame; as a part of the body it is drawn interpolated with it.
    Look(mesh, meshes.wheel);

    auto& dust = engine.CreateObject(corner + "DustParticleSystem", &root);
    dust.GetTransform().SetLocalPosition(ground);
    auto& particles = dust.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.groundWheel = w.collider;
    particles.SetSettings(kDust);
    particles.groundColours = DustColours();
    w.particles = &particles;
  }
}

/// The handlebars on the steering head, turned with the front wheels, and the rider's forearms
/// reaching from the elbows to the grips.
void BuildHandlebars(engine::Engine& engine, engine::GameObject& root, const JsVehicleController& v,
                     const QuadTuning& tuning, const QuadMeshes& meshes) {
  const SteeringLook& look = QuadSteering();
  const QuadLayout layout = LayoutOf(tuning);
  auto& bars = engine.CreateObject("Handlebars", &root);
  bars.GetTransform().SetLocalPosition(layout.barsPivot);
  bars.GetTransform().SetLocalScale(glm::vec3(layout.size));
  Look(bars, meshes.bars);
  auto& steer = bars.AddComponent<HandlebarSteer>();
  steer.wheel = v.frontLeftWheel;
  steer.axis = look.axis;
  steer.forearmLength = look.forearmLength;
  const struct {
    const char* side;
    glm::vec3 elbow, hand;
    engine::Ref<engine::GameObject>& forearm;
    engine::Ref<engine::GameObject>& grip;
  } arms[] = {{"left", layout.leftElbow, look.leftHand, steer.leftForearm, steer.leftHand},
              {"right", layout.rightElbow, look.rightHand, steer.rightForearm, steer.rightHand}};
  for (const auto& a : arms) {
    const std::string side = a.side;
    auto& hand = engine.CreateObject(side + "Hand", &bars);
    hand.GetTransform().SetLocalPosition(a.hand);
    a.grip = &hand;
    auto& forearm = engine.CreateObject(side + "Forearm", &root);
    forearm.GetTransform().SetLocalPosition(a.elbow);
    Look(forearm, meshes.forearm);
    a.forearm = &forearm;
  }
}

/// seconds of the start sound: it runs past the engine loop's start, 2 s after the first
/// movement, so the engine is never silent between them
constexpr double kEngineStartLength = 2.3;

void BuildEngineSounds(engine::Engine& engine, engine::GameObject& root, JsVehicleController& v) {
  v.engineAudioSource = &BuildSound(engine, root, "engineAudioSource", kEngineClip.data(), 2.0);
  v.engineAudioSource->loop = true;
  v.engineNoteAudioSource = &BuildSound(engine, root, "engineNoteAudioSource", kEngineNoteClip.data(), 2.0);
  v.engineNoteAudioSource->loop = true;
  v.engineStartAudioSource =
      &BuildSound(engine, root, "engineStartAudioSource", kEngineStartClip.data(), kEngineStartLength);
}

/// The tyres' rolling over each kind of ground: a looping source per clip, named after it, mixed
/// by RollingSound.
void BuildRollingSounds(engine::Engine& engine, engine::GameObject& root, const JsVehicleController& v) {
  auto& rolling = root.AddComponent<RollingSound>();
  for (const auto* wheel : {&v.frontLeftWheel, &v.frontRightWheel, &v.rearLeftWheel, &v.rearRightWheel})
    rolling.wheels.push_back(*wheel);
  for (std::string_view clip : RollClips()) {
    const std::string name(clip);
    auto& source = BuildSound(engine, root, name.c_str(), name.c_str(), 1.5);
    source.loop = true;
    rolling.sources.push_back(&source);
  }
}

/// The crate on the rack with its hinged lid, and the trigger volume over the rack that tells
/// whether it is still aboard.
void BuildCargo(engine::Engine& engine, engine::GameObject& root, const QuadTuning& tuning, const QuadMeshes& meshes,
                BuiltQuad& q) {
  const glm::vec3 cargoSize = kCargoSize;
  const float size = QuadBodyScale(tuning.track);
  auto& cargo = engine.CreateObject("Cargo", &root);
  cargo.SetTag(std::string(kCargoTag));  // the level's cargo-loss rule knows the box by this tag
  cargo.GetTransform().SetLocalPosition(LayoutOf(tuning).cargoCentre);
  engine::RigidbodySettings cargoBody;
  cargoBody.mass = 15.0f;
  cargo.AddComponent<engine::Rigidbody>(cargoBody);
  engine::ColliderSettings crate;
  crate.friction = 0.9f;
  cargo.AddComponent<engine::Collider>(engine::BoxShape{cargoSize}, crate);
  Look(cargo, meshes.cargo);
  q.cargo = &cargo;

  // The lid swings up and back about the box's back top edge, clear of the rider.
  auto& hinge = engine.CreateObject("Lid", &cargo);
  hinge.GetTransform().SetLocalPosition({0.0f, cargoSize.y / 2.0f, -cargoSize.z / 2.0f});
  q.lid = &BuildHingedDoor(engine, hinge, {cargoSize.x, 0.03f, cargoSize.z}, {1.0f, 0.0f, 0.0f}, -110.0f, "LidOpen",
                           "LidClose");
  engine::MeshRenderer& lid = *hinge.FindChild("Panel")->GetComponent<engine::MeshRenderer>();
  lid.mesh = engine::Mesh::Shaped(meshes.lid);
  lid.material.baseColour = glm::vec4(1.0f);

  // The whole railed rack: the cargo is lost only once no part of it is over the rack.
  const glm::vec3 volumeSize = glm::vec3(1.0f, 0.45f, 0.7f) * size;
  auto& volume = engine.CreateObject("CargoVolume", &root);
  volume.GetTransform().SetLocalPosition({0.0f, kRackTop * size + volumeSize.y / 2.0f, kRackZ * size});
  engine::ColliderSettings trigger;
  trigger.isTrigger = true;
  q.cargoVolume = &volume.AddComponent<engine::Collider>(engine::BoxShape{volumeSize}, trigger);
}

}  // namespace

QuadLayout LayoutOf(const QuadTuning& tuning) {
  const float size = QuadBodyScale(tuning.track);
  QuadLayout l;
  l.size = size;
  const float x = tuning.track / 2.0f, z = kHalfWheelbase * size, y = tuning.wheelRadius;
  l.wheelCentres = {glm::vec3(-x, y, z), glm::vec3(x, y, z), glm::vec3(-x, y, -z), glm::vec3(x, y, -z)};
  const SteeringLook& look = QuadSteering();
  l.barsPivot = look.pivot * size;
  l.leftElbow = look.leftElbow * size;
  l.rightElbow = look.rightElbow * size;
  l.cargoCentre = {0.0f, kRackTop * size + kCargoSize.y / 2.0f, kRackZ * size};
  return l;
}

BuiltQuad BuildQuad(engine::Engine& engine, const QuadEntry& quad, std::string name, engine::GameObject* parent) {
  const QuadMeshes& meshes = QuadMeshesFor(LookOf(quad));
  BuiltQuad q;
  auto& root = engine.CreateObject(std::move(name), parent);
  root.SetTag(std::string(kPlayerTag));
  q.root = &root;
  auto& com = BuildFrame(engine, root, quad.tuning, meshes);
  q.vehicle = &BuildController(root, quad.tuning, com);
  BuildWheels(engine, root, *q.vehicle, quad.tuning, meshes);
  BuildHandlebars(engine, root, *q.vehicle, quad.tuning, meshes);
  BuildEngineSounds(engine, root, *q.vehicle);
  BuildRollingSounds(engine, root, *q.vehicle);
  q.lights = &root.AddComponent<JSVehicleLightControl>();
  q.siren = &root.AddComponent<JSPoliceSiren>();
  q.siren->sirenSound = &BuildSound(engine, root, "sirenSound", "QuadSiren", 2.0);
  q.siren->sirenSound->loop = true;
  BuildLights(engine, root, quad, *q.lights, *q.siren);
  BuildCargo(engine, root, quad.tuning, meshes, q);
  auto& lookAhead = engine.CreateObject(std::string(kLookAheadName), &root);
  lookAhead.AddComponent<ChaseLookAhead>().vehicle = &root;
  return q;
}

}  // namespace game
