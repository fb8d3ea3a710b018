// The quad's object tree. The root stands on the ground between the wheels; parts hang off it
// on child objects named after the controller fields that point to them.
#include "game/content/QuadBuilder.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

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

engine::WheelSettings Wheel(const QuadTuning& t) {
  engine::WheelSettings w;
  w.radius = kWheelRadius;
  w.mass = 15.0f;
  w.suspensionDistance = 0.3f;
  w.suspension = {20000.0f, 1500.0f, 0.5f};
  w.forwardFriction.stiffness = t.grip;
  w.sidewaysFriction.stiffness = t.grip;
  return w;
}

/// Fraction of velocity lost per second so that the top gear's full drive just balances the
/// drag at the tuning's top speed: the body loses −ln(1 − d) × v per second.
float AirDrag(const QuadTuning& t) {
  const float drivenWheels = t.enable4x4 ? 4.0f : 2.0f;
  const float topDrive = t.motorForce * t.gearRatios.back() / kWheelRadius * drivenWheels;  // N
  return 1.0f - std::exp(-topDrive / (t.mass * t.topSpeed));
}

engine::AudioClipHandle Clip(engine::Engine& engine, const char* name, double seconds) {
  auto* clips = engine.GetService<engine::AudioClips>();
  if (!clips) return nullptr;
  return clips->Has(name) ? clips->Load(name) : clips->Declare(name, seconds);
}

engine::MeshRenderer& Mesh(engine::GameObject& o, engine::PrimitiveKind kind, glm::vec3 size, glm::vec4 colour) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = engine::Mesh::Primitive(kind, size);
  r.material.baseColour = colour;
  return r;
}

}  // namespace

BuiltQuad BuildQuad(engine::Engine& engine, const QuadTuning& tuning, std::string name, engine::GameObject* parent) {
  BuiltQuad q;
  auto& root = engine.CreateObject(std::move(name), parent);
  root.SetTag("Player");
  q.root = &root;

  const glm::vec3 centerOfMass{0.0f, kChassisHeight - 0.15f, 0.0f};
  engine::RigidbodySettings body;
  body.mass = tuning.mass;
  body.neverSleep = true;
  body.centerOfMass = centerOfMass;
  body.linearDamping = AirDrag(tuning);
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
    particles.emissionRate = 30.0f;
    particles.colour = {0.6f, 0.5f, 0.35f, 0.8f};
    w.particles = &particles;
  }

  auto& loop = engine.CreateObject("engineAudioSource", &root);
  v.engineAudioSource = &loop.AddComponent<engine::AudioSource>();
  v.engineAudioSource->clip = Clip(engine, "QuadEngine", 2.0);
  v.engineAudioSource->loop = true;
  v.engineAudioSource->playOnAwake = false;
  auto& start = engine.CreateObject("engineStartAudioSource", &root);
  v.engineStartAudioSource = &start.AddComponent<engine::AudioSource>();
  v.engineStartAudioSource->clip = Clip(engine, "QuadEngineStart", 1.2);
  v.engineStartAudioSource->playOnAwake = false;

  const glm::vec3 cargoSize{0.5f, 0.35f, 0.45f};
  const glm::vec3 cargoCentre{0.0f, kRackTop + cargoSize.y / 2.0f, kRackZ};
  auto& cargo = engine.CreateObject("Cargo", &root);
  cargo.GetTransform().SetLocalPosition(cargoCentre);
  engine::RigidbodySettings cargoBody;
  cargoBody.mass = 15.0f;
  cargo.AddComponent<engine::Rigidbody>(cargoBody);
  engine::ColliderSettings crate;
  crate.friction = 0.9f;
  cargo.AddComponent<engine::Collider>(engine::BoxShape{cargoSize}, crate);
  Mesh(cargo, engine::PrimitiveKind::Box, cargoSize, {0.55f, 0.4f, 0.2f, 1.0f});
  q.cargo = &cargo;

  // The whole railed rack: the cargo is lost only once no part of it is over the rack.
  const glm::vec3 volumeSize{1.0f, 0.45f, 0.7f};
  auto& volume = engine.CreateObject("CargoVolume", &root);
  volume.GetTransform().SetLocalPosition({0.0f, kRackTop + volumeSize.y / 2.0f, kRackZ});
  engine::ColliderSettings trigger;
  trigger.isTrigger = true;
  q.cargoVolume = &volume.AddComponent<engine::Collider>(engine::BoxShape{volumeSize}, trigger);
  return q;
}

}  // namespace game
