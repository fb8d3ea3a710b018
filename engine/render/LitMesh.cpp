// Grain baked per vertex from smooth value noise: noise in the shader is costly on a software rasteriser.
#include "engine/render/LitMesh.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

float Hash(glm::vec2 p) {
  const float h = std::sin(glm::dot(p, glm::vec2(127.1f, 311.7f))) * 43758.5453f;
  return h - std::floor(h);
}

/// Smooth value noise, 0..1.
float Noise(glm::vec2 p) {
  const glm::vec2 i = glm::floor(p), f = p - i, u = f * f * (3.0f - 2.0f * f);
  return glm::mix(glm::mix(Hash(i), Hash(i + glm::vec2(1, 0)), u.x),
                  glm::mix(Hash(i + glm::vec2(0, 1)), Hash(i + glm::vec2(1, 1)), u.x), u.y);
}

}  // namespace

glm::vec2 GrainAt(glm::vec3 p) {
  return {Noise(glm::vec2(p.x, p.z) * 0.35f), Noise(glm::vec2(p.x, p.z) * 2.1f + p.y * 3.0f)};
}

LitMesh Grained(std::vector<LitVertex> vertices, std::vector<unsigned> indices) {
  for (LitVertex& v : vertices)
    if (v.grain == glm::vec2(0.5f)) v.grain = GrainAt(v.position * 4.0f);
  return {std::move(vertices), std::move(indices)};
}

}  // namespace engine
