// How the five garage quads look: their merged meshes, their paint and where their lamps sit.
#pragma once

#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/render/MeshShapes.h"

namespace game {

/// The meshes of one quad kind, built on first use and shared by every quad of that kind. All
/// are in metres on the quad's root (on the ground between the wheels, facing +z) unless noted.
struct QuadMeshes {
  /// everything that rides rigidly on the frame: bodywork, mudguards, seat, handlebars, racks,
  /// the seated rider, the siren mast and the dark lamp lenses
  std::shared_ptr<const engine::MeshData> body;
  /// tyre and rim about the wheel's centre, the axle along x, the hub's face towards −x (a
  /// left wheel; the controller turns the right ones 180° about y)
  std::shared_ptr<const engine::MeshData> wheel;
  /// the crate, about the cargo box's centre
  std::shared_ptr<const engine::MeshData> cargo;
  /// the crate's lid, about the lid panel's centre
  std::shared_ptr<const engine::MeshData> lid;
};

/// LOOK 0 is the cheapest quad's plain paint, 4 the dearest's flashiest; values outside 0..4
/// take the nearest look. Valid at any time: the first call builds all five (a few
/// milliseconds, headless too), later calls hand out the same meshes.
const QuadMeshes& QuadMeshesFor(int look);

enum class QuadLamp { Headlight, Signal, Extra, Reverse, Brake, SirenRed, SirenBlue };

/// One lamp's place on the quad's root.
struct LampLook {
  const char* name;
  QuadLamp kind;
  glm::vec3 position;  ///< metres on the quad's root: the lens's centre
  float heading;       ///< degrees about y of the beam; 0 shines forward (+z)
  float pitch;         ///< degrees the beam dips below level
};

/// Every lamp of the light control and the siren, in the order they are built.
std::span<const LampLook> QuadLampLooks();

/// RGB, each 0..1: the colour a lamp of KIND glows and shines in.
glm::vec3 LampColour(QuadLamp kind);

/// The glowing lens of a lamp of KIND on its lamp object (facing the object's +z), painted
/// white so the material's colour and glow give its light; it covers the dark lens the body
/// mesh holds at the same place. Shared by every lamp of that kind.
std::shared_ptr<const engine::MeshData> LitLens(QuadLamp kind);

}  // namespace game
