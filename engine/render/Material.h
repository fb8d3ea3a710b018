// How a surface looks: a base colour, an optional texture, a glow and the shader's variation.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// The lit shader's variations of a surface's colour by its grain (a noise baked per vertex) and slope.
enum class SurfaceKind {
  Plain,  ///< the base colour as it is
  Grass,  ///< mottled by the grain; steep faces turn to bare stone
  Snow,   ///< a faint sparkle by the grain; steep faces turn to blue ice
  Rough   ///< lighter and darker by the fine grain (bark, stone)
};

/// Held by value: changing one renderer's material never recolours another.
struct Material {
  /// a name for logs and look-ups by name; the renderer reads none (a wheel's dust takes its
  /// colour from the ground collider's surface number, see ParticleSystem.h)
  std::string name;
  /// RGBA, each 0..1; multiplies the texture; alpha below 0.99 draws blended after the opaque world
  glm::vec4 baseColour{1.0f};
  /// texture asset name; empty for none
  std::string texture;
  /// RGB, each >= 0; light the surface gives off itself, above 1 glows
  glm::vec3 emissive{0.0f};
  SurfaceKind surface = SurfaceKind::Plain;
};

/// Drawn blended, after the opaque world, and casting no shadow.
inline bool Translucent(const Material& m) { return m.baseColour.a < 0.99f; }

}  // namespace engine
