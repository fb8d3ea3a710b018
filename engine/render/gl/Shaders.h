// Shader sources in the subset OpenGL ES 3.0, WebGL 2 and desktop OpenGL 3.3 share; the
// version line is put in front at load (GlRenderer.cpp), so a phone build reuses the bodies.
#pragma once

namespace engine::gl {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
/// grain (coarse, fine) baked into the vertices: noise is costly on a software rasteriser
layout(location = 2) in vec2 aGrain;
out vec2 vGrain;
/// per-vertex paint of code-built meshes; white where a mesh has none
layout(location = 3) in vec4 aColour;
out vec4 vColour;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vGrain = aGrain;
  vColour = aColour;
  vNormal = normalize(uNormalMatrix * aNormal);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vGrain;
in vec4 vColour;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uSunCount;
uniform vec3 uSunDir[2];
uniform vec3 uSunColour[2];
uniform int uLampCount;
uniform vec4 uLampPosRange[8];
uniform vec3 uLampColour[8];
uniform vec4 uLampSpot[8];
uniform int uSurface;
uniform vec3 uFogColour;
uniform vec4 uFog;
out vec4 fragColour;


vec3 surfaceColour(vec3 n) {
  vec3 base = uColour.rgb * vColour.rgb;
  if (uSurface == 1) {
    float grain = vGrain.x * 0.6 + vGrain.y * 0.4;
    vec3 grass = mix(base * 0.75, base * 1.2, grain);
    vec3 rock = mix(vec3(0.42, 0.40, 0.38), vec3(0.56, 0.54, 0.50), vGrain.y);
    float steep = smoothstep(0.80, 0.65, n.y);
    return mix(grass, rock, steep);
  }
  if (uSurface == 2) {
    float sparkle = vGrain.x * 0.5 + vGrain.y * 0.5;
    vec3 snow = mix(base * 0.92, min(base * 1.06, vec3(1.0)), sparkle);
    vec3 ice = vec3(0.62, 0.74, 0.86);
    float steep = smoothstep(0.85, 0.7, n.y);
    return mix(snow, ice, steep);
  }
  if (uSurface == 3) return base * (0.8 + 0.4 * vGrain.y);
  return base;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = surfaceColour(n);
  vec3 light = uAmbient;
  for (int i = 0; i < 2; ++i) {
    if (i >= uSunCount) break;
    light += uSunColour[i] * (0.45 * max(dot(n, -uSunDir[i]), 0.0));
  }
  for (int i = 0; i < 8; ++i) {
    if (i >= uLampCount) break;
    vec3 toLamp = uLampPosRange[i].xyz - vWorld;
    float d = length(toLamp);
    float reach = clamp(1.0 - d / uLampPosRange[i].w, 0.0, 1.0);
    // A spot's cone fades over its outer tenth; a lamp that lights all round has a cosine of -2.
    float cone = smoothstep(uLampSpot[i].w, mix(uLampSpot[i].w, 1.0, 0.1), dot(-toLamp / max(d, 0.001), uLampSpot[i].xyz));
    light += uLampColour[i] * reach * reach * cone * max(dot(n, toLamp / max(d, 0.001)), 0.0);
  }
  vec3 colour = albedo * light;
  // Soft shoulder: bright sun on snow keeps its texture instead of clipping to flat white.
  colour = colour / (1.0 + 0.35 * max(colour - 0.6, 0.0)) + uEmissive;
  float dist = length(vWorld - uCameraPos);
  float fog = 0.0;
  if (uFog.x > 0.5) fog = clamp((dist - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
  else fog = 1.0 - exp(-pow(uFog.y * dist, 2.0));
  fragColour = vec4(mix(colour, uFogColour, fog), uColour.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec4 fragColour;
void main() {
  vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = dir.y;
  vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColour = vec4(sky, 1.0);
}
)";

}  // namespace engine::gl
