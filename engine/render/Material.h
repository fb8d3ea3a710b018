// How a surface looks: a named shader set with a base colour, an optional texture and a glow.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Held by value: changing one renderer's material never recolours another.
struct Material {
  /// the renderer's shader and texture set; empty draws the plain lit colour
  std::string name;
  /// RGBA, each 0..1; multiplies the texture
  glm::vec4 baseColour{1.0f};
  /// texture asset name; empty for none
  std::string texture;
  /// RGB, each >= 0; light the surface gives off itself, above 1 glows
  glm::vec3 emissive{0.0f};
};

}  // namespace engine
