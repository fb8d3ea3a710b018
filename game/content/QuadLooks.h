// How a garage quad looks: its paint, its merged meshes and where its lamps sit.
#pragma once

#include <memory>
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshShapes.h"

namespace game {

/// RGBA of each painted part of one quad, each 0..1; the catalogue gives each quad its own.
struct QuadPaint {
  glm::vec4 body{1.0f};    ///< bodywork and mudguards
  glm::vec4 stripe{1.0f};  ///< racing stripes; equal to `body` for none
  glm::vec4 trim{1.0f};    ///< frame, engine, fascias
  glm::vec4 rim{1.0f};
  glm::vec4 spring{1.0f};  ///< shock springs
  glm::vec4 jacket{1.0f};
  glm::vec4 trousers{1.0f};
  glm::vec4 helmet{1.0f};
  int stripes = 0;  ///< 0, 1 or 2 racing stripes over the hood and seat

  bool operator==(const QuadPaint&) const = default;
};

/// What a quad's body is made of beside its paint: the parts the garage's quads differ in. The
/// body's size follows its track (QuadBodyScale).
struct QuadBuild {
  enum class Fenders { Plates, Flared, Boxed };
  enum class Seat { Single, Touring };
  enum class Exhaust { Low, Twin, Stack };
  enum class FrontRack { None, Tubes, Basket };
  enum class Lamps { Nose, Bumper };

  Fenders fenders = Fenders::Plates;  ///< thin plates, flared arches, or boxed arches on running boards
  Seat seat = Seat::Single;           ///< a flat seat, or a deep one with a back bolster
  Exhaust exhaust = Exhaust::Low;     ///< one pipe low at the back, two, or a stack beside the hood
  FrontRack frontRack = FrontRack::Tubes;
  Lamps lamps = Lamps::Nose;  ///< headlights in the nose, or low and wide on a bumper bar

  bool operator==(const QuadBuild&) const = default;
};

/// The quad every size is drawn from: metres of track, and of the wheel's radius at that track.
inline constexpr float kBaseTrack = 1.1f;
inline constexpr float kBaseWheelRadius = 0.3f;

/// The factor a quad of TRACK metres is drawn at, body, rider and rack alike: 1 at kBaseTrack.
constexpr float QuadBodyScale(float track) { return track / kBaseTrack; }

/// How one quad is drawn: its paint, its build, and the wheels' radius and width (metres).
struct QuadLook {
  QuadPaint paint;
  QuadBuild build;
  float wheelRadius = kBaseWheelRadius;
  float wheelWidth = 0.24f;

  bool operator==(const QuadLook&) const = default;
};

/// The meshes of one quad kind, built on first use and shared by every quad of that kind. All
/// are in metres on the quad's root (on the ground between the wheels, facing +z) unless noted.
struct QuadMeshes {
  /// everything that rides rigidly on the frame: bodywork, mudguards, seat, steering post,
  /// racks, the seated rider but for the forearms, the siren mast and the dark lamp lenses
  std::shared_ptr<const engine::MeshData> body;
  /// the handlebars with the rider's gloves on the grips, about the steering head (QuadSteering's
  /// pivot), pointing straight ahead
  std::shared_ptr<const engine::MeshData> bars;
  /// one forearm in the jacket's colour, from the elbow along +z, QuadSteering's forearmLength long
  std::shared_ptr<const engine::MeshData> forearm;
  /// tyre and rim about the wheel's centre, the axle along x, the hub's face towards −x (a
  /// left wheel; the controller turns the right ones 180° about y)
  std::shared_ptr<const engine::MeshData> wheel;
  /// the crate, about the cargo box's centre
  std::shared_ptr<const engine::MeshData> cargo;
  /// the crate's lid, about the lid panel's centre
  std::shared_ptr<const engine::MeshData> lid;
};

/// The meshes of a quad drawn as LOOK, at the base size (the builder scales the body's objects by
/// QuadBodyScale; the wheel is built at its own radius and width). Valid at any time on the game's
/// thread: the first call for a look builds its meshes (a millisecond or two, headless too),
/// later calls for an equal look hand out the same.
const QuadMeshes& QuadMeshesFor(const QuadLook& look);

/// Where the steering sits, in metres on the quad's root unless noted.
struct SteeringLook {
  glm::vec3 pivot;             ///< the steering head: the bars' origin
  glm::vec3 axis;              ///< unit: the steering axis, up the post
  glm::vec3 leftElbow;         ///< where the left forearm starts
  glm::vec3 rightElbow;        ///< where the right forearm starts
  glm::vec3 leftHand;          ///< metres in the bars' frame: where the left forearm ends
  glm::vec3 rightHand;         ///< metres in the bars' frame
  float forearmLength = 0.0f;  ///< metres from elbow to hand with the bars straight
};

/// The quad's steering: the same for every quad.
const SteeringLook& QuadSteering();

enum class QuadLamp { Headlight, Signal, Extra, Reverse, Brake, SirenRed, SirenBlue };

/// One lamp's place on the quad's root.
struct LampLook {
  const char* name;
  QuadLamp kind;
  glm::vec3 position;  ///< metres on the quad's root: the lens's centre
  float heading;       ///< degrees about y of the beam; 0 shines forward (+z)
  float pitch;         ///< degrees the beam dips below level
};

/// Every lamp of the light control and the siren of a quad of BUILD, at the base size, in the
/// order they are built: the same names and kinds for every build.
std::span<const LampLook> QuadLampLooks(const QuadBuild& build);

/// RGB, each 0..1: the colour a lamp of KIND glows and shines in.
glm::vec3 LampColour(QuadLamp kind);

/// The glowing lens of a lamp of KIND on its lamp object (facing the object's +z), painted
/// white so the material's colour and glow give its light; it covers the dark lens the body
/// mesh holds at the same place. Shared by every lamp of that kind.
std::shared_ptr<const engine::MeshData> LitLens(QuadLamp kind);

}  // namespace game
