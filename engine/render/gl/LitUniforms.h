// Uniform places of the lit program, looked up once per program.
#pragma once

namespace engine::gl {

struct LitUniforms {
  int model = -1, viewProj = -1, normalMatrix = -1, colour = -1, emissive = -1, surface = -1, cameraPos = -1,
      ambient = -1, sunCount = -1, sunDir = -1, sunColour = -1, lampCount = -1, lampPosRange = -1, lampSpot = -1,
      lampColour = -1, fogColour = -1, fog = -1, shadowed = -1, lightViewProj = -1, shadowMap = -1, shadowTexel = -1;
};

/// The places in the linked lit PROGRAM.
LitUniforms LookUpLitUniforms(unsigned program);

}  // namespace engine::gl
