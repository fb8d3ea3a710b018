// The quad's object tree. The root stands on the ground between the wheels; parts hang off it
// on child objects named after the controller fields that point to them.
#include "game/content/QuadBuilder.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Names.h"
#include "game/vehicle/ChaseLookAhead.h"

namespace game {
namespace {

/// metres: the chassis box's centre above the ground at rest
constexpr float kChassisHeight = 0.6f;
/// metres
constexpr float kWheelRadius = 0.3f;
/// metres above the root of the rack's top, where the cargo sits
constexpr float kRackTop = 0.9f;
/// metres along z of the rack's centre, behind the seat
constexpr float kRackZ = -0.6f;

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
/// N per (m/s)² of air drag on a quad and its rider (½ · 1.2 kg/m³ · 0.9 m² of drag area).
constexpr float kAirDrag = 0.54f;

engine::WheelSettings Wheel(const QuadTuning& t) {
  engine::WheelSettings w;
  w.radius = kWheelRadius;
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

using LightGroup = std::vector<engine::Ref<engine::GameObject>>;

/// One lamp of a light group.
struct Lamp {
  const char* name;
  glm::vec3 position;  /// metres, on the quad's root
  float heading;       /// degrees about y of the beam; 0 shines forward (+z)
  engine::LightType type;
  glm::vec3 colour;    /// RGB, each 0..1
  float range;         /// metres
  LightGroup& group;
};

/// The light and a small glowing lens, dark until its group is switched on.
void BuildLamp(engine::Engine& engine, engine::GameObject& root, const Lamp& l) {
  auto& o = engine.CreateObject(l.name, &root);
  o.GetTransform().SetLocalPosition(l.position);
  o.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(l.heading), glm::vec3(0, 1, 0)));
  auto& light = o.AddComponent<engine::Light>();
  light.type = l.type;
  light.colour = l.colour;
  light.intensity = 2.0f;
  light.range = l.range;
  light.spotAngle = 60.0f;
  Mesh(o, engine::PrimitiveKind::Box, {0.12f, 0.08f, 0.04f}, glm::vec4(l.colour, 1.0f)).material.emissive = l.colour * 2.0f;
  o.SetActive(false);
  l.group.push_back(&o);
}

/// Every lamp of the light control and the siren: white head and extra lights at the front,
/// red brake and white reverse lights at the back, amber signals at the four corners, and the
/// siren's red and blue beacons on a bar behind the handlebars.
void BuildLights(engine::Engine& engine, engine::GameObject& root, JSVehicleLightControl& c, JSPoliceSiren& siren) {
  using engine::LightType;
  const glm::vec3 white{1.0f, 0.97f, 0.9f};
  const glm::vec3 red{1.0f, 0.05f, 0.05f};
  const glm::vec3 amber{1.0f, 0.6f, 0.05f};
  const glm::vec3 blue{0.1f, 0.3f, 1.0f};
  const Lamp lamps[] = {
      {"HeadlightLeft", {-0.35f, 0.7f, 1.02f}, 0.0f, LightType::Spot, white, 40.0f, c.headlightElements},
      {"HeadlightRight", {0.35f, 0.7f, 1.02f}, 0.0f, LightType::Spot, white, 40.0f, c.headlightElements},
      {"SignalFrontLeft", {-0.58f, 0.75f, 1.0f}, 0.0f, LightType::Point, amber, 4.0f, c.signalElements},
      {"SignalFrontRight", {0.58f, 0.75f, 1.0f}, 0.0f, LightType::Point, amber, 4.0f, c.signalElements},
      {"SignalRearLeft", {-0.58f, 0.75f, -1.0f}, 180.0f, LightType::Point, amber, 4.0f, c.signalElements},
      {"SignalRearRight", {0.58f, 0.75f, -1.0f}, 180.0f, LightType::Point, amber, 4.0f, c.signalElements},
      {"ExtraLightLeft", {-0.15f, 0.86f, 0.95f}, 0.0f, LightType::Spot, white, 60.0f, c.extraLightsElements},
      {"ExtraLightRight", {0.15f, 0.86f, 0.95f}, 0.0f, LightType::Spot, white, 60.0f, c.extraLightsElements},
      {"ReverseLightLeft", {-0.2f, 0.65f, -1.02f}, 180.0f, LightType::Spot, white, 10.0f, c.reverseLightsElements},
      {"ReverseLightRight", {0.2f, 0.65f, -1.02f}, 180.0f, LightType::Spot, white, 10.0f, c.reverseLightsElements},
      {"BrakeLightLeft", {-0.4f, 0.7f, -1.02f}, 180.0f, LightType::Point, red, 5.0f, c.brakeLightsElements},
      {"BrakeLightRight", {0.4f, 0.7f, -1.02f}, 180.0f, LightType::Point, red, 5.0f, c.brakeLightsElements},
      {"SirenRed", {-0.15f, 1.25f, 0.2f}, 0.0f, LightType::Point, red, 15.0f, siren.redLights},
      {"SirenBlue", {0.15f, 1.25f, 0.2f}, 0.0f, LightType::Point, blue, 15.0f, siren.blueLights},
  };
  for (const Lamp& l : lamps) BuildLamp(engine, root, l);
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

BuiltQuad BuildQuad(engine::Engine& engine, const QuadTuning& tuning, std::string name, engine::GameObject* parent) {
  BuiltQuad q;
  auto& root = engine.CreateObject(std::move(name), parent);
  root.SetTag(std::string(kPlayerTag));
  q.root = &root;

  // Where a real ATV with its rider carries its weight.
  const glm::vec3 centerOfMass{0.0f, kCenterOfMassHeight, 0.0f};
  engine::RigidbodySettings body;
  body.mass = tuning.mass;
  body.neverSleep = true;
  body.centerOfMass = centerOfMass;
  root.AddComponent<engine::Rigidbody>(body);

  auto& chassis = engine.CreateObject("Body", &root);
  chassis.GetTransform().SetLocalPosition({0.0f, kChassisHeight, 0.0f});
  chassis.AddComponent<engine::Collider>(engine::BoxShape{{1.2f, 0.4f, 2.0f}});
  Mesh(chassis, engine::PrimitiveKind::Box, {1.2f, 0.4f, 2.0f}, {0.8f, 0.15f, 0.1f, 1.0f});

  auto& rack = engine.CreateObject("Rack", &root);
  rack.GetTransform().SetLocalPosition({0.0f, kRackTop - 0.05f, kRackZ});
  rack.AddComponent<engine::Collider>(engine::BoxShape{{1.0f, 0.1f, 0.7f}});
  Mesh(rack, engine::PrimitiveKind::Box, {1.0f, 0.1f, 0.7f}, {0.2f, 0.2f, 0.2f, 1.0f});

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
    rail.GetTransform().SetLocalPosition(r.centre + glm::vec3(0.0f, 0.05f + r.size.y / 2.0f, 0.0f));
    rail.AddComponent<engine::Collider>(engine::BoxShape{r.size});
    Mesh(rail, engine::PrimitiveKind::Box, r.size, {0.2f, 0.2f, 0.2f, 1.0f});
  }

  auto& com = engine.CreateObject("centerOfMassObject", &root);
  com.GetTransform().SetLocalPosition(centerOfMass);

  auto& v = root.AddComponent<JsVehicleController>();
  q.vehicle = &v;
  v.motorForce = tuning.motorForce;
  v.maxSteerAngle = tuning.maxSteerAngle;
  v.brakeForce = tuning.brakeForce;
  v.gearRatios = tuning.gearRatios;
  v.shiftThreshold = tuning.shiftThreshold;
  v.enable4x4 = tuning.enable4x4;
  v.centerOfMassObject = &com;

  const struct {
    const char* wheel;
    const char* mesh;
    const char* dust;
    glm::vec3 mount;
    engine::Ref<engine::WheelCollider>& collider;
    engine::Ref<engine::GameObject>& transform;
    engine::Ref<engine::ParticleSystem>& particles;
  } wheels[] = {
      {"frontLeftWheel", "frontLeftWheelTransform", "frontLeftDustParticleSystem", {-0.55f, 0.0f, 0.7f},
       v.frontLeftWheel, v.frontLeftWheelTransform, v.frontLeftDustParticleSystem},
      {"frontRightWheel", "frontRightWheelTransform", "frontRightDustParticleSystem", {0.55f, 0.0f, 0.7f},
       v.frontRightWheel, v.frontRightWheelTransform, v.frontRightDustParticleSystem},
      {"rearLeftWheel", "rearLeftWheelTransform", "rearLeftDustParticleSystem", {-0.55f, 0.0f, -0.7f},
       v.rearLeftWheel, v.rearLeftWheelTransform, v.rearLeftDustParticleSystem},
      {"rearRightWheel", "rearRightWheelTransform", "rearRightDustParticleSystem", {0.55f, 0.0f, -0.7f},
       v.rearRightWheel, v.rearRightWheelTransform, v.rearRightDustParticleSystem},
  };
  const glm::vec3 axleHeight{0.0f, kChassisHeight - 0.1f, 0.0f};
  for (const auto& w : wheels) {
    auto& wheel = engine.CreateObject(w.wheel, &root);
    wheel.GetTransform().SetLocalPosition(w.mount + axleHeight);
    w.collider = &wheel.AddComponent<engine::WheelCollider>(Wheel(tuning));
    v.wheelCollidersBrake.push_back(w.collider);

    auto& mesh = engine.CreateObject(w.mesh, &root);
    mesh.GetTransform().SetLocalPosition(w.mount + glm::vec3(0.0f, kWheelRadius, 0.0f));
    w.transform = &mesh;
    // A cylinder stands along its y: the tyre lies it on the axle.
    auto& tyre = engine.CreateObject("Tyre", &mesh);
    tyre.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Mesh(tyre, engine::PrimitiveKind::Cylinder, {2.0f * kWheelRadius, 0.25f, 2.0f * kWheelRadius},
         {0.1f, 0.1f, 0.1f, 1.0f});

    auto& dust = engine.CreateObject(w.dust, &root);
    dust.GetTransform().SetLocalPosition(w.mount);
    auto& particles = dust.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    // Puffs from the contact patch that swell, drift up a little and thin out within a second or two.
    particles.groundWheel = w.collider;
    particles.emissionRate = 40.0f;
    particles.maxParticles = 48;
    particles.lifetime = 1.4f;
    particles.lifetimeJitter = 0.4f;
    particles.startSize = 0.35f;
    particles.endSize = 1.5f;
    particles.startVelocity = {0.0f, 0.7f, 0.0f};
    particles.velocityJitter = 0.35f;
    particles.wind = {0.0f, 0.25f, 0.0f};
    particles.drag = 1.5f;
    particles.colour = {0.58f, 0.47f, 0.33f, 0.55f};
    particles.groundColours = {{"Snow", {0.95f, 0.97f, 1.0f, 0.5f}}, {"Ice", {0.92f, 0.96f, 1.0f, 0.45f}}};
    w.particles = &particles;
  }

  v.engineAudioSource = &BuildSound(engine, root, "engineAudioSource", "QuadEngine", 2.0);
  v.engineAudioSource->loop = true;
  v.engineStartAudioSource = &BuildSound(engine, root, "engineStartAudioSource", "QuadEngineStart", 1.2);

  auto& lights = root.AddComponent<JSVehicleLightControl>();
  auto& siren = root.AddComponent<JSPoliceSiren>();
  siren.sirenSound = &BuildSound(engine, root, "sirenSound", "QuadSiren", 2.0);
  siren.sirenSound->loop = true;
  BuildLights(engine, root, lights, siren);
  q.lights = &lights;
  q.siren = &siren;

  const glm::vec3 cargoSize{0.5f, 0.35f, 0.45f};
  const glm::vec3 cargoCentre{0.0f, kRackTop + cargoSize.y / 2.0f, kRackZ};
  auto& cargo = engine.CreateObject("Cargo", &root);
  cargo.SetTag(std::string(kCargoTag));  // the level's cargo-loss rule knows the box by this tag
  cargo.GetTransform().SetLocalPosition(cargoCentre);
  engine::RigidbodySettings cargoBody;
  cargoBody.mass = 15.0f;
  cargo.AddComponent<engine::Rigidbody>(cargoBody);
  engine::ColliderSettings crate;
  crate.friction = 0.9f;
  cargo.AddComponent<engine::Collider>(engine::BoxShape{cargoSize}, crate);
  Mesh(cargo, engine::PrimitiveKind::Box, cargoSize, {0.55f, 0.4f, 0.2f, 1.0f});
  q.cargo = &cargo;

  // The lid swings up and back about the box's back top edge, clear of the rider.
  auto& hinge = engine.CreateObject("Lid", &cargo);
  hinge.GetTransform().SetLocalPosition({0.0f, cargoSize.y / 2.0f, -cargoSize.z / 2.0f});
  q.lid = &BuildHingedDoor(engine, hinge, {cargoSize.x, 0.03f, cargoSize.z}, {1.0f, 0.0f, 0.0f}, -110.0f, "LidOpen",
                           "LidClose");

  // The whole railed rack: the cargo is lost only once no part of it is over the rack.
  const glm::vec3 volumeSize{1.0f, 0.45f, 0.7f};
  auto& volume = engine.CreateObject("CargoVolume", &root);
  volume.GetTransform().SetLocalPosition({0.0f, kRackTop + volumeSize.y / 2.0f, kRackZ});
  engine::ColliderSettings trigger;
  trigger.isTrigger = true;
  q.cargoVolume = &volume.AddComponent<engine::Collider>(engine::BoxShape{volumeSize}, trigger);

  auto& lookAhead = engine.CreateObject(std::string(kLookAheadName), &root);
  lookAhead.AddComponent<ChaseLookAhead>().vehicle = &root;
  return q;
}

}  // namespace game
