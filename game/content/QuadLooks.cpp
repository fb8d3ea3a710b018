// The quad bike assembled from shapes: one body mesh, one wheel mesh and the crate per paint,
// so a quad on screen costs a handful of draws.
#include "game/content/QuadLooks.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace game {
namespace {

using engine::MeshBuilder;
using engine::Place;
using glm::vec3;
using glm::vec4;

constexpr vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const vec4 kTyre = Rgb(0.09f, 0.09f, 0.1f);
const vec4 kBlack = Rgb(0.06f, 0.06f, 0.07f);
const vec4 kMetal = Rgb(0.45f, 0.46f, 0.48f);
const vec4 kChrome = Rgb(0.8f, 0.82f, 0.85f);
const vec4 kVisor = Rgb(0.05f, 0.07f, 0.1f);
/// gloves and the neck warmer
const vec4 kLeather = Rgb(0.12f, 0.1f, 0.09f);
const vec4 kWood = Rgb(0.62f, 0.45f, 0.24f);
const vec4 kWoodDark = Rgb(0.4f, 0.27f, 0.13f);

/// The lamps with the headlights in the nose; kBumperLamps moves them onto the bumper bar.
const LampLook kNoseLamps[] = {
    {"HeadlightLeft", QuadLamp::Headlight, {-0.3f, 0.72f, 1.05f}, 0.0f, 8.0f},
    {"HeadlightRight", QuadLamp::Headlight, {0.3f, 0.72f, 1.05f}, 0.0f, 8.0f},
    {"SignalFrontLeft", QuadLamp::Signal, {-0.55f, 0.74f, 1.08f}, 0.0f, 0.0f},
    {"SignalFrontRight", QuadLamp::Signal, {0.55f, 0.74f, 1.08f}, 0.0f, 0.0f},
    {"SignalRearLeft", QuadLamp::Signal, {-0.55f, 0.76f, -1.08f}, 180.0f, 0.0f},
    {"SignalRearRight", QuadLamp::Signal, {0.55f, 0.76f, -1.08f}, 180.0f, 0.0f},
    {"ExtraLightLeft", QuadLamp::Extra, {-0.14f, 0.98f, 1.01f}, 0.0f, 4.0f},
    {"ExtraLightRight", QuadLamp::Extra, {0.14f, 0.98f, 1.01f}, 0.0f, 4.0f},
    {"ReverseLightLeft", QuadLamp::Reverse, {-0.14f, 0.66f, -1.05f}, 180.0f, 10.0f},
    {"ReverseLightRight", QuadLamp::Reverse, {0.14f, 0.66f, -1.05f}, 180.0f, 10.0f},
    {"BrakeLightLeft", QuadLamp::Brake, {-0.33f, 0.7f, -1.05f}, 180.0f, 0.0f},
    {"BrakeLightRight", QuadLamp::Brake, {0.33f, 0.7f, -1.05f}, 180.0f, 0.0f},
    {"SirenRed", QuadLamp::SirenRed, {-0.16f, 1.41f, -0.95f}, 0.0f, 0.0f},
    {"SirenBlue", QuadLamp::SirenBlue, {0.16f, 1.41f, -0.95f}, 0.0f, 0.0f},
};
const LampLook kBumperLamps[] = {
    {"HeadlightLeft", QuadLamp::Headlight, {-0.36f, 0.58f, 1.22f}, 0.0f, 8.0f},
    {"HeadlightRight", QuadLamp::Headlight, {0.36f, 0.58f, 1.22f}, 0.0f, 8.0f},
    kNoseLamps[2],
    kNoseLamps[3],
    kNoseLamps[4],
    kNoseLamps[5],
    kNoseLamps[6],
    kNoseLamps[7],
    kNoseLamps[8],
    kNoseLamps[9],
    kNoseLamps[10],
    kNoseLamps[11],
    kNoseLamps[12],
    kNoseLamps[13],
};
static_assert(std::size(kNoseLamps) == std::size(kBumperLamps));

/// The foot of the steering post, over the front axle.
constexpr vec3 kSteeringFoot{0.0f, 0.86f, 0.62f};
/// The rider's hands reach from the elbows to the grips, 3 cm above and 6 cm behind the head.
const SteeringLook kSteering{{0.0f, 1.04f, 0.56f},
                             glm::normalize(vec3(0.0f, 1.04f, 0.56f) - kSteeringFoot),
                             {-0.27f, 1.2f, 0.24f},
                             {0.27f, 1.2f, 0.24f},
                             {-0.33f, 0.03f, -0.06f},
                             {0.33f, 0.03f, -0.06f},
                             glm::distance(vec3(0.27f, 1.2f, 0.24f), vec3(0.33f, 1.07f, 0.5f))};

/// The lamp's frame: at its lens, its +z along the beam.
glm::mat4 LampFrame(const LampLook& l) { return Place(l.position, {l.pitch, l.heading, 0.0f}); }

/// A lens of KIND in FRAME (facing its +z), grown by SCALE.
void Lens(MeshBuilder& b, QuadLamp kind, const glm::mat4& frame, vec4 colour, float scale) {
  const glm::mat4 m = glm::scale(frame, vec3(scale));
  switch (kind) {
    case QuadLamp::Headlight: b.Cylinder(m * Place({}, {90.0f, 0.0f, 0.0f}), 0.14f, 0.03f, colour, 10); break;
    case QuadLamp::Extra: b.Cylinder(m * Place({}, {90.0f, 0.0f, 0.0f}), 0.1f, 0.03f, colour, 10); break;
    case QuadLamp::Signal: b.Box(m, {0.07f, 0.045f, 0.04f}, colour); break;
    case QuadLamp::Reverse: b.Box(m, {0.09f, 0.05f, 0.03f}, colour); break;
    case QuadLamp::Brake: b.Box(m, {0.16f, 0.07f, 0.03f}, colour); break;
    case QuadLamp::SirenRed:
    case QuadLamp::SirenBlue: b.Capsule(m, 0.1f, 0.12f, colour, 8); break;
  }
}

/// Lenses unlit: the lamp's colour, darkened, as a switched-off lamp looks by day.
void DarkLenses(MeshBuilder& b, const QuadBuild& build) {
  for (const LampLook& l : QuadLampLooks(build)) {
    const vec3 c = LampColour(l.kind);
    Lens(b, l.kind, LampFrame(l), vec4(0.12f + 0.3f * c, 1.0f), 1.0f);
    if (l.kind == QuadLamp::Headlight || l.kind == QuadLamp::Extra)
      b.Cylinder(LampFrame(l) * Place({0.0f, 0.0f, -0.025f}, {90.0f, 0.0f, 0.0f}),
                 l.kind == QuadLamp::Headlight ? 0.18f : 0.13f, 0.04f, kChrome, 10);
  }
}

/// Mudguard over the wheel at X, Z: a curved plate over the tyre's top, dipping at both ends;
/// flared ones are wider with a lip down their outer edge, boxed ones square and deep.
void Mudguard(MeshBuilder& b, QuadBuild::Fenders kind, float x, float z, vec4 paint, vec4 stripe, bool striped) {
  using F = QuadBuild::Fenders;
  const float width = kind == F::Plates ? 0.34f : 0.42f;
  const float outer = x + (x > 0.0f ? 1.0f : -1.0f) * (width / 2.0f - 0.02f);
  if (kind == F::Boxed) {
    b.Box(Place({x, 0.72f, z}), {width, 0.06f, 0.66f}, paint);
    b.Box(Place({outer, 0.62f, z}), {0.04f, 0.22f, 0.66f}, paint);
  } else {
    b.Box(Place({x, 0.7f, z}), {width, 0.05f, 0.48f}, paint);
    for (float end : {-1.0f, 1.0f})
      b.Box(Place({x, 0.64f, z + end * 0.32f}, {end * 35.0f, 0.0f, 0.0f}), {width, 0.05f, 0.22f}, paint);
    if (kind == F::Flared) b.Box(Place({outer, 0.64f, z}), {0.04f, 0.12f, 0.5f}, paint);
  }
  if (striped) b.Box(Place({x, kind == F::Boxed ? 0.752f : 0.727f, z}), {0.06f, 0.006f, 0.46f}, stripe);
}

/// The exhaust from the engine's right side to the back: one low pipe, two, or a stack that
/// rises beside the hood.
void Exhaust(MeshBuilder& b, QuadBuild::Exhaust kind) {
  b.CylinderBetween({0.22f, 0.5f, 0.1f}, {0.3f, 0.62f, -0.5f}, 0.06f, kChrome);
  switch (kind) {
    case QuadBuild::Exhaust::Low: b.CylinderBetween({0.3f, 0.62f, -0.5f}, {0.3f, 0.66f, -1.0f}, 0.08f, kChrome); break;
    case QuadBuild::Exhaust::Twin:
      for (float x : {-0.3f, 0.3f}) b.CylinderBetween({x, 0.62f, -0.5f}, {x, 0.66f, -1.02f}, 0.07f, kChrome);
      b.CylinderBetween({-0.3f, 0.62f, -0.5f}, {0.3f, 0.62f, -0.5f}, 0.05f, kChrome);
      break;
    case QuadBuild::Exhaust::Stack:
      b.CylinderBetween({0.22f, 0.5f, 0.1f}, {0.3f, 0.6f, 0.3f}, 0.06f, kChrome);
      b.CylinderBetween({0.3f, 0.6f, 0.3f}, {0.3f, 1.12f, 0.3f}, 0.08f, kChrome);
      b.Cylinder(Place({0.3f, 1.14f, 0.3f}), 0.11f, 0.04f, kBlack, 10);
      break;
  }
}

/// What stands over the nose: a tube rack, a railed basket on a grate, or nothing but a
/// bracket for the extra lights.
void FrontRack(MeshBuilder& b, QuadBuild::FrontRack kind) {
  switch (kind) {
    case QuadBuild::FrontRack::None: b.Box(Place({0.0f, 0.9f, 0.98f}), {0.36f, 0.06f, 0.06f}, kBlack); break;
    case QuadBuild::FrontRack::Tubes:
      for (float x : {-1.0f, 1.0f})
        b.CylinderBetween({0.3f * x, 0.86f, 0.7f}, {0.3f * x, 0.9f, 1.0f}, 0.03f, kBlack, 6);
      b.CylinderBetween({-0.3f, 0.9f, 1.0f}, {0.3f, 0.9f, 1.0f}, 0.03f, kBlack, 6);
      b.CylinderBetween({-0.3f, 0.88f, 0.82f}, {0.3f, 0.88f, 0.82f}, 0.03f, kBlack, 6);
      break;
    case QuadBuild::FrontRack::Basket:
      b.Box(Place({0.0f, 0.88f, 0.86f}), {0.8f, 0.03f, 0.34f}, kMetal);
      for (float x : {-0.4f, 0.4f}) {
        b.CylinderBetween({x, 0.96f, 0.68f}, {x, 0.96f, 1.04f}, 0.035f, kBlack, 6);
        for (float z : {0.68f, 1.04f}) b.CylinderBetween({x, 0.88f, z}, {x, 0.96f, z}, 0.03f, kBlack, 6);
      }
      for (float z : {0.68f, 1.04f}) b.CylinderBetween({-0.4f, 0.96f, z}, {0.4f, 0.96f, z}, 0.035f, kBlack, 6);
      break;
  }
}

/// The bumper bar the low headlights sit on, a loop of tube round the nose.
void BumperBar(MeshBuilder& b) {
  b.CylinderBetween({-0.46f, 0.58f, 1.17f}, {0.46f, 0.58f, 1.17f}, 0.06f, kBlack, 8);
  for (float x : {-0.46f, 0.46f}) b.CylinderBetween({x, 0.58f, 1.17f}, {x * 0.7f, 0.48f, 1.0f}, 0.05f, kBlack, 8);
  for (float x : {-0.2f, 0.2f}) b.CylinderBetween({x, 0.58f, 1.17f}, {x, 0.8f, 1.07f}, 0.05f, kBlack, 8);
}

void Bodywork(MeshBuilder& b, const QuadPaint& p, const QuadBuild& build) {
  // Frame, engine and running gear: the dark parts under the plastics.
  for (float x : {-0.2f, 0.2f}) b.CylinderBetween({x, 0.38f, -0.9f}, {x, 0.38f, 0.95f}, 0.06f, p.trim);
  b.Box(Place({0.0f, 0.45f, 0.05f}), {0.36f, 0.3f, 0.5f}, p.trim);
  for (int fin = 0; fin < 4; ++fin)
    b.Box(Place({0.0f, 0.52f + 0.05f * static_cast<float>(fin), 0.32f}), {0.3f, 0.02f, 0.12f}, kMetal);
  Exhaust(b, build.exhaust);
  b.CylinderBetween({-0.52f, 0.3f, -0.7f}, {0.52f, 0.3f, -0.7f}, 0.06f, kMetal);
  for (float x : {-1.0f, 1.0f}) {
    b.CylinderBetween({0.15f * x, 0.42f, 0.62f}, {0.46f * x, 0.3f, 0.7f}, 0.04f, kMetal, 6);
    b.CylinderBetween({0.15f * x, 0.36f, 0.8f}, {0.46f * x, 0.28f, 0.72f}, 0.04f, kMetal, 6);
    b.CylinderBetween({0.28f * x, 0.74f, 0.64f}, {0.44f * x, 0.34f, 0.7f}, 0.07f, p.spring, 10);
    b.CylinderBetween({0.2f * x, 0.78f, -0.45f}, {0.3f * x, 0.36f, -0.66f}, 0.07f, p.spring, 10);
    // Footrest and its guard.
    b.Box(Place({0.36f * x, 0.43f, -0.02f}), {0.22f, 0.04f, 0.5f}, kBlack);
    b.Box(Place({0.4f * x, 0.58f, 0.0f}), {0.12f, 0.22f, 0.56f}, p.body);
  }
  b.CylinderBetween({-0.3f, 0.48f, 1.12f}, {0.3f, 0.48f, 1.12f}, 0.05f, kBlack, 6);
  for (float x : {-0.22f, 0.22f}) b.CylinderBetween({x, 0.48f, 1.12f}, {x, 0.64f, 1.0f}, 0.045f, kBlack, 6);

  // Plastics: the long shell, the tank and hood in front of the seat, the nose with the
  // headlights and the tail with the brake lights.
  b.RoundedBox(Place({0.0f, 0.66f, -0.08f}), {0.6f, 0.22f, 1.78f}, 0.08f, p.body, 1);
  b.RoundedBox(Place({0.0f, 0.83f, 0.45f}, {-6.0f, 0.0f, 0.0f}), {0.5f, 0.17f, 0.46f}, 0.07f, p.body, 1);
  b.RoundedBox(Place({0.0f, 0.71f, 0.96f}), {0.84f, 0.2f, 0.2f}, 0.07f, p.body, 1);
  b.Box(Place({0.0f, 0.68f, -0.99f}), {0.86f, 0.16f, 0.1f}, p.trim);
  for (float x : {-0.52f, 0.52f}) {
    Mudguard(b, build.fenders, x, 0.72f, p.body, p.stripe, p.stripes > 0);
    Mudguard(b, build.fenders, x, -0.72f, p.body, p.stripe, p.stripes > 0);
  }
  // Boxed arches stand on running boards the length of the quad.
  if (build.fenders == QuadBuild::Fenders::Boxed)
    for (float x : {-0.48f, 0.48f}) b.Box(Place({x, 0.46f, 0.0f}), {0.3f, 0.04f, 0.9f}, kBlack);
  if (build.lamps == QuadBuild::Lamps::Bumper) BumperBar(b);
  for (int s = 0; s < p.stripes; ++s) {
    const float x = p.stripes == 1 ? 0.0f : (s ? 0.07f : -0.07f);
    b.Box(Place({x, 0.915f, 0.45f}, {-6.0f, 0.0f, 0.0f}), {0.06f, 0.006f, 0.44f}, p.stripe);
    b.Box(Place({x, 0.813f, 0.96f}), {0.06f, 0.006f, 0.18f}, p.stripe);
  }

  // Seat, the steering post (the bars turn on their own object), and the rack over the nose.
  if (build.seat == QuadBuild::Seat::Touring) {
    b.RoundedBox(Place({0.0f, 0.86f, -0.02f}), {0.42f, 0.18f, 0.5f}, 0.07f, p.trim, 1);
    b.RoundedBox(Place({0.0f, 0.96f, -0.22f}), {0.42f, 0.14f, 0.08f}, 0.04f, p.trim, 1);
    b.Box(Place({0.0f, 0.955f, -0.02f}), {0.3f, 0.006f, 0.46f}, kBlack);
  } else {
    b.RoundedBox(Place({0.0f, 0.84f, -0.02f}), {0.36f, 0.14f, 0.5f}, 0.06f, kBlack, 1);
  }
  b.CylinderBetween(kSteeringFoot, kSteering.pivot, 0.05f, kMetal, 6);
  FrontRack(b, build.frontRack);

  // The rear rack the cargo rides on: a grate inside a railed tube frame over the collider.
  b.Box(Place({0.0f, 0.88f, -0.6f}), {0.9f, 0.03f, 0.62f}, p.trim);
  for (float y : {0.9f, 1.0f}) {
    b.CylinderBetween({-0.48f, y, -0.26f}, {0.48f, y, -0.26f}, 0.035f, kBlack, 6);
    b.CylinderBetween({-0.48f, y, -0.94f}, {0.48f, y, -0.94f}, 0.035f, kBlack, 6);
    for (float x : {-0.48f, 0.48f}) b.CylinderBetween({x, y, -0.26f}, {x, y, -0.94f}, 0.035f, kBlack, 6);
  }
  for (float x : {-0.48f, 0.0f, 0.48f})
    for (float z : {-0.26f, -0.94f}) b.CylinderBetween({x, 0.9f, z}, {x, 1.0f, z}, 0.03f, kBlack, 6);

  // The siren's bar on a mast over the back of the rack, clear of the crate's lid.
  for (float x : {-0.3f, 0.3f}) b.CylinderBetween({x, 1.0f, -0.95f}, {x, 1.34f, -0.95f}, 0.03f, kBlack, 6);
  b.Box(Place({0.0f, 1.35f, -0.95f}), {0.7f, 0.05f, 0.1f}, kBlack);
}

/// Seated on the seat, hands on the grips, feet on the footrests.
void Rider(MeshBuilder& b, const QuadPaint& p) {
  b.RoundedBox(Place({0.0f, 0.99f, -0.1f}), {0.34f, 0.16f, 0.26f}, 0.06f, p.trousers, 1);
  for (float x : {-1.0f, 1.0f}) {
    b.CapsuleBetween({0.11f * x, 1.0f, -0.06f}, {0.19f * x, 1.02f, 0.28f}, 0.15f, p.trousers, 6);
    b.CapsuleBetween({0.19f * x, 1.02f, 0.28f}, {0.34f * x, 0.52f, 0.1f}, 0.12f, p.trousers, 6);
    b.Box(Place({0.35f * x, 0.48f, 0.14f}), {0.11f, 0.1f, 0.24f}, kBlack);
    b.CapsuleBetween({0.2f * x, 1.41f, -0.02f}, {0.27f * x, 1.2f, 0.24f}, 0.1f, p.jacket, 6);
  }
  b.RoundedBox(Place({0.0f, 1.25f, -0.07f}, {14.0f, 0.0f, 0.0f}), {0.4f, 0.42f, 0.24f}, 0.1f, p.jacket, 1);
  b.Cylinder(Place({0.0f, 1.5f, 0.0f}), 0.1f, 0.1f, kLeather, 10);
  b.Sphere(Place({0.0f, 1.63f, 0.03f}), 0.3f, p.helmet, 8, 12);
  b.RoundedBox(Place({0.0f, 1.62f, 0.15f}), {0.22f, 0.1f, 0.08f}, 0.03f, kVisor, 1);
  b.Box(Place({0.0f, 1.53f, 0.15f}), {0.16f, 0.06f, 0.06f}, p.helmet);
  if (p.stripes > 0) b.Box(Place({0.0f, 1.781f, 0.03f}), {0.05f, 0.01f, 0.16f}, p.stripe);
}

/// The crossbar, its grips and the rider's gloves on them, about the steering head.
std::shared_ptr<const engine::MeshData> Bars() {
  MeshBuilder b;
  b.CylinderBetween({-0.36f, 0.02f, -0.04f}, {0.36f, 0.02f, -0.04f}, 0.035f, kMetal, 6);
  for (float x : {-1.0f, 1.0f}) {
    b.CylinderBetween({0.27f * x, 0.02f, -0.04f}, {0.4f * x, 0.02f, -0.04f}, 0.05f, kBlack, 6);
    b.Sphere(Place({0.33f * x, 0.025f, -0.04f}), 0.09f, kLeather, 4, 6);
  }
  return b.Build();
}

std::shared_ptr<const engine::MeshData> Forearm(const QuadPaint& p) {
  MeshBuilder b;
  b.CapsuleBetween({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kSteering.forearmLength}, 0.09f, p.jacket, 6);
  return b.Build();
}

/// The wheel at the base radius and width, then stretched to RADIUS and WIDTH metres.
std::shared_ptr<const engine::MeshData> Wheel(const QuadPaint& p, float radius, float width) {
  MeshBuilder b;
  const glm::mat4 size =
      glm::scale(glm::mat4(1.0f), vec3(width / 0.24f, radius / kBaseWheelRadius, radius / kBaseWheelRadius));
  b.Tyre(size, 0.6f, 0.24f, 12, 0.022f, kTyre);
  // Rim barrel, its dished face towards the outside (−x), the hub and five spokes that show the spin.
  b.Cylinder(size * Place({}, {0.0f, 0.0f, 90.0f}), 0.34f, 0.2f, p.rim, 12);
  b.Cylinder(size * Place({-0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}), 0.12f, 0.04f, kMetal, 8);
  for (int s = 0; s < 5; ++s)
    b.Box(size * Place({-0.1f, 0.0f, 0.0f}, {72.0f * static_cast<float>(s), 0.0f, 0.0f}) * Place({0.0f, 0.09f, 0.0f}),
          {0.025f, 0.14f, 0.04f}, p.trim);
  return b.Build();
}

std::shared_ptr<const engine::MeshData> Crate() {
  MeshBuilder b;
  const vec3 size{0.5f, 0.35f, 0.45f};
  b.Box(glm::mat4(1.0f), size * 0.98f, kWood);
  // Dark bands round the planks and metal edges at the corners.
  for (float y : {-0.06f, 0.06f}) {
    b.Box(Place({0.0f, y, 0.0f}), {size.x + 0.004f, 0.012f, size.z + 0.004f}, kWoodDark);
  }
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      b.Box(Place({x * (size.x / 2.0f - 0.015f), 0.0f, z * (size.z / 2.0f - 0.015f)}), {0.035f, size.y, 0.035f},
            kMetal);
  return b.Build();
}

std::shared_ptr<const engine::MeshData> Lid() {
  MeshBuilder b;
  b.Box(glm::mat4(1.0f), {0.5f, 0.03f, 0.45f}, kWood);
  for (float z : {-0.15f, 0.0f, 0.15f}) b.Box(Place({0.0f, 0.016f, z}), {0.5f, 0.004f, 0.012f}, kWoodDark);
  b.Box(Place({0.0f, 0.02f, 0.19f}), {0.1f, 0.02f, 0.04f}, kMetal);
  return b.Build();
}

QuadMeshes Build(const QuadLook& look, const std::shared_ptr<const engine::MeshData>& bars,
                 const std::shared_ptr<const engine::MeshData>& cargo,
                 const std::shared_ptr<const engine::MeshData>& lid) {
  MeshBuilder body;
  Bodywork(body, look.paint, look.build);
  Rider(body, look.paint);
  DarkLenses(body, look.build);
  return {body.Build(), bars, Forearm(look.paint), Wheel(look.paint, look.wheelRadius, look.wheelWidth), cargo, lid};
}

}  // namespace

const QuadMeshes& QuadMeshesFor(const QuadLook& look) {
  // A handful of looks at most: a list searched in order, its entries never moved once built.
  static std::vector<std::pair<QuadLook, std::unique_ptr<const QuadMeshes>>> built;
  static const auto bars = Bars();
  static const auto cargo = Crate();
  static const auto lid = Lid();
  for (const auto& [drawn, meshes] : built)
    if (drawn == look) return *meshes;
  built.emplace_back(look, std::make_unique<const QuadMeshes>(Build(look, bars, cargo, lid)));
  return *built.back().second;
}

const SteeringLook& QuadSteering() { return kSteering; }

std::span<const LampLook> QuadLampLooks(const QuadBuild& build) {
  if (build.lamps == QuadBuild::Lamps::Bumper) return kBumperLamps;
  return kNoseLamps;
}

glm::vec3 LampColour(QuadLamp kind) {
  switch (kind) {
    case QuadLamp::Headlight:
    case QuadLamp::Extra:
    case QuadLamp::Reverse: return {1.0f, 0.97f, 0.9f};
    case QuadLamp::Signal: return {1.0f, 0.6f, 0.05f};
    case QuadLamp::Brake:
    case QuadLamp::SirenRed: return {1.0f, 0.05f, 0.05f};
    case QuadLamp::SirenBlue: return {0.1f, 0.3f, 1.0f};
  }
  return glm::vec3(1.0f);
}

std::shared_ptr<const engine::MeshData> LitLens(QuadLamp kind) {
  static const std::array<std::shared_ptr<const engine::MeshData>, 7> lenses = [] {
    std::array<std::shared_ptr<const engine::MeshData>, 7> all;
    for (std::size_t k = 0; k < all.size(); ++k) {
      MeshBuilder b;
      // A little proud of and larger than the dark lens, so the lit one always covers it.
      Lens(b, static_cast<QuadLamp>(k), Place({0.0f, 0.0f, 0.006f}), vec4(1.0f), 1.08f);
      all[k] = b.Build();
    }
    return all;
  }();
  return lenses[static_cast<std::size_t>(kind)];
}

}  // namespace game
