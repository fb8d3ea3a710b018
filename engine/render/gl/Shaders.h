// Shader sources in the subset OpenGL ES 3.0, WebGL 2 and desktop OpenGL 3.3 share; the
// version line is put in front at load (ShaderText), so a phone or browser build reuses the bodies.
#pragma once

#include <string>
#include <vector>

namespace engine::gl {

/// The one line that differs between desktop GL and GLES 3.0 / WebGL 2 (without its newline):
/// every program, the UI's included, is compiled under it, so a phone or browser build swaps only this.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
#endif

/// Put after the version line to make the lit program that lights each pixel (High); without it
/// the lit program lights each vertex and only blends per pixel, which a software rasteriser
/// fills several times faster (Low, Medium).
inline constexpr const char* kPerPixelLine = "#define PER_PIXEL 1\n";

/// Fog by distance from the camera, shared by the lit and particle programs (both stages):
/// uFog is (1 linear / 0 exponential squared, density, start metres, end metres). Ints get a
/// precision too: GLSL ES gives the two stages different defaults, and a uniform int they share
/// must agree.
inline constexpr const char* kFogShared = R"(
precision highp float;
precision highp int;
uniform vec4 uFog;
float fogFor(float dist) {
  if (uFog.x > 0.5) return clamp((dist - uFog.z) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
  return 1.0 - exp(-pow(uFog.y * dist, 2.0));
}
)";

/// The lit program's uniforms and lighting, shared by both of its stages (after kFogShared).
inline constexpr const char* kLitShared = R"(
precision highp float;
precision highp int;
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

/// GRAIN (coarse, fine) is baked into the vertices: noise is costly on a software rasteriser.
vec3 surfaceColour(vec3 n, vec2 grain, vec3 tint) {
  vec3 base = uColour.rgb * tint;
  if (uSurface == 1) {
    float g = grain.x * 0.6 + grain.y * 0.4;
    vec3 grass = mix(base * 0.75, base * 1.2, g);
    vec3 rock = mix(vec3(0.42, 0.40, 0.38), vec3(0.56, 0.54, 0.50), grain.y);
    float steep = smoothstep(0.80, 0.65, n.y);
    return mix(grass, rock, steep);
  }
  if (uSurface == 2) {
    float sparkle = grain.x * 0.5 + grain.y * 0.5;
    vec3 snow = mix(base * 0.92, min(base * 1.06, vec3(1.0)), sparkle);
    vec3 ice = vec3(0.62, 0.74, 0.86);
    float steep = smoothstep(0.85, 0.7, n.y);
    return mix(snow, ice, steep);
  }
  if (uSurface == 3) return base * (0.8 + 0.4 * grain.y);
  return base;
}

/// SUNREACH (0..1) is the share of the first sun that is not shadowed.
vec3 lightAt(vec3 world, vec3 n, float sunReach) {
  vec3 light = uAmbient;
  for (int i = 0; i < 2; ++i) {
    if (i >= uSunCount) break;
    float facing = max(dot(n, -uSunDir[i]), 0.0);
    if (i == 0) facing *= sunReach;
    light += uSunColour[i] * (0.45 * facing);
  }
  for (int i = 0; i < 8; ++i) {
    if (i >= uLampCount) break;
    vec3 toLamp = uLampPosRange[i].xyz - world;
    float d = length(toLamp);
    float reach = clamp(1.0 - d / uLampPosRange[i].w, 0.0, 1.0);
    // A spot's cone fades over its outer tenth; a lamp that lights all round has a cosine of -2.
    float cone = smoothstep(uLampSpot[i].w, mix(uLampSpot[i].w, 1.0, 0.1), dot(-toLamp / max(d, 0.001), uLampSpot[i].xyz));
    light += uLampColour[i] * reach * reach * cone * max(dot(n, toLamp / max(d, 0.001)), 0.0);
  }
  return light;
}

vec3 shaded(vec3 albedo, vec3 light) {
  vec3 colour = albedo * light;
  // Soft shoulder: bright sun on snow keeps its texture instead of clipping to flat white.
  return colour / (1.0 + 0.35 * max(colour - 0.6, 0.0)) + uEmissive;
}

float fogAt(vec3 world) { return fogFor(length(world - uCameraPos)); }
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aGrain;
/// colour baked into merged meshes (white elsewhere), times uColour
layout(location = 3) in vec4 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
#ifdef PER_PIXEL
out vec3 vWorld;
out vec3 vNormal;
out vec2 vGrain;
out vec4 vTint;
#else
/// lit and fogged: the pixels only blend it
out vec3 vColour;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
#ifdef PER_PIXEL
  vWorld = world.xyz;
  vNormal = n;
  vGrain = aGrain;
  vTint = aTint;
#else
  vColour = mix(shaded(surfaceColour(n, aGrain, aTint.rgb), lightAt(world.xyz, n, 1.0)), uFogColour, fogAt(world.xyz));
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
out vec4 fragColour;
#ifdef PER_PIXEL
in vec3 vWorld;
in vec3 vNormal;
in vec2 vGrain;
in vec4 vTint;
/// 1: the first sun is blocked where the shadow map from it says so; 0: never
uniform int uShadowed;
uniform mat4 uLightViewProj;
uniform highp sampler2DShadow uShadowMap;
/// 1 / shadow map side in texels
uniform float uShadowTexel;

/// Share (0..1) of the first sun that reaches this point: four filtered taps of the map, each
/// already a 2x2 comparison, so the edge is soft rather than stair-stepped.
float sunReach() {
  if (uShadowed == 0) return 1.0;
  vec4 p = uLightViewProj * vec4(vWorld, 1.0);
  vec3 c = p.xyz / p.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float d = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, vec3(c.xy + vec2(-d, -d), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(d, -d), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(-d, d), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(d, d), c.z));
  return lit * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 colour = shaded(surfaceColour(n, vGrain, vTint.rgb), lightAt(vWorld, n, sunReach()));
  fragColour = vec4(mix(colour, uFogColour, fogAt(vWorld)), uColour.a);
}
#else
in vec3 vColour;
void main() { fragColour = vec4(vColour, uColour.a); }
#endif
)";

/// Depth only, from the sun: what casts shadows, for the High preset's shadow map.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

/// The Medium preset's shadow: a soft dark disc laid on the ground under a moving body. A grid
/// of 0..1 squares spread from -1 to 1 over the blob's two axes, each corner at the ground's
/// height there.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform vec3 uAxisX;
uniform vec3 uAxisZ;
/// metres of ground height above uCentre at the corners (-x-z, +x-z, -x+z, +x+z)
uniform vec4 uCornerHeights;
out vec2 vAt;
void main() {
  vec2 t = aPosition.xy;
  vec2 at = t * 2.0 - 1.0;
  float h = mix(mix(uCornerHeights.x, uCornerHeights.y, t.x), mix(uCornerHeights.z, uCornerHeights.w, t.x), t.y);
  vec3 world = uCentre + uAxisX * at.x + uAxisZ * at.y + vec3(0.0, h, 0.0);
  vAt = at;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
precision mediump float;
in vec2 vAt;
/// 0..1, the darkness at the centre
uniform float uStrength;
out vec4 fragColour;
void main() {
  float r = length(vAt);
  fragColour = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

/// Fast approximate anti-aliasing (High): one full-screen pass that blurs along the edges it
/// finds by the brightness of each pixel's four diagonal neighbours.
inline constexpr const char* kFxaaVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kFxaaFragment = R"(
precision highp float;
precision highp int;
in vec2 vUv;
uniform sampler2D uScene;
/// 1 / the scene's size in pixels
uniform vec2 uTexel;
out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // Unfiltered reads where whole pixels are wanted: filtering is the costly part of a fetch here.
  ivec2 at = ivec2(vUv / uTexel);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 centre = texelFetch(uScene, at, 0).rgb;
  float nw = luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float ne = luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float sw = luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float se = luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float m = luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  // Flat areas keep their pixels: the pass only touches contrast worth smoothing.
  if (hi - lo < max(0.05, hi * 0.125)) {
    fragColour = vec4(centre, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 a = 0.5 * (texture(uScene, vUv - dir / 6.0).rgb + texture(uScene, vUv + dir / 6.0).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lb = luma(b);
  fragColour = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

/// The sky as a dome round the camera at the far plane, from the lowest elevation at which it can
/// show past the ground (uFloor, radians) to the zenith: the ground hides the rest, so the dome
/// never makes those pixels test their depth. Each vertex is (around 0..1, up 0..1).
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uFloor;
/// metres: inside the far plane, outside the near one
uniform float uRadius;
/// the direction from the camera, linear across each facet so the pixel's own ray comes out
out vec3 vDir;
void main() {
  float elevation = mix(uFloor, 1.5707963, aPosition.y);
  float azimuth = aPosition.x * 6.2831853;
  vDir = vec3(cos(elevation) * sin(azimuth), sin(elevation), cos(elevation) * cos(azimuth));
  vec4 clip = uViewProj * vec4(uCameraPos + vDir * uRadius, 1.0);
  gl_Position = clip.xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
precision highp int;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec4 fragColour;
// Powers by square roots and squarings only: a software rasteriser's pow is a logarithm and an
// exponential per pixel, and the sky fills a large part of every frame.
void main() {
  vec3 dir = normalize(vDir);
  float up = dir.y;
  float rise = sqrt(max(up, 0.0));
  rise *= sqrt(sqrt(rise));  // up^0.625
  vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, rise) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float s4 = max(dot(dir, -uSunDir), 0.0);
  s4 *= s4;
  s4 *= s4;
  float glow = s4 * s4 * s4;  // sun^12
  float disc = glow * glow;  // sun^24, squared four more times: sun^384
  disc *= disc;
  disc *= disc;
  disc *= disc;
  disc *= disc;
  sky += vec3(1.0, 0.9, 0.7) * (disc * 2.0 + glow * 0.15);
  fragColour = vec4(sky, 1.0);
}
)";

/// Soft round billboards, faded by the fog at their centre (after kFogShared).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in float aSoftness;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColour;
out float vEdge;
out float vFog;
void main() {
  vCorner = aCorner;
  vColour = aColour;
  vEdge = mix(0.85, 0.0, aSoftness);
  vec3 world = aPositionSize.xyz + (uRight * vCorner.x + uUp * vCorner.y) * (0.5 * aPositionSize.w);
  // Fog once per corner, not per pixel: a billboard is small against the fog's reach, and
  // blended pixels are what a software rasteriser pays for.
  vFog = fogFor(length(aPositionSize.xyz - uCameraPos));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
precision highp float;
precision highp int;
in vec2 vCorner;
in vec4 vColour;
in float vEdge;
in float vFog;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
  float r = length(vCorner);
  if (r >= 1.0) discard;
  fragColour = vec4(mix(vColour.rgb, uFogColour, vFog), vColour.a * (1.0 - smoothstep(vEdge, 1.0, r)));
}
)";

/// One program's stages and what goes between the version line and each stage's body.
struct ShaderSource {
  const char* what;  ///< names it in errors, e.g. "the sky shader"
  const char* vertex;
  const char* fragment;
  /// defines and shared code, in order
  std::vector<const char*> prelude;
};

inline const ShaderSource kLitVertexShader{"the lit shader", kLitVertex, kLitFragment, {kFogShared, kLitShared}};
inline const ShaderSource kLitPixelShader{
    "the lit shader", kLitVertex, kLitFragment, {kPerPixelLine, kFogShared, kLitShared}};
inline const ShaderSource kSkyShader{"the sky shader", kSkyVertex, kSkyFragment, {}};
inline const ShaderSource kDepthShader{"the depth shader", kDepthVertex, kDepthFragment, {}};
inline const ShaderSource kBlobShader{"the blob shader", kBlobVertex, kBlobFragment, {}};
inline const ShaderSource kFxaaShader{"the fxaa shader", kFxaaVertex, kFxaaFragment, {}};
inline const ShaderSource kParticleShader{"the particle shader", kParticleVertex, kParticleFragment, {kFogShared}};

/// Every program the renderer links (the UI's come from Dear ImGui under the same version line).
inline const std::vector<const ShaderSource*> kAllShaders{
    &kLitVertexShader, &kLitPixelShader, &kSkyShader, &kDepthShader, &kBlobShader, &kFxaaShader, &kParticleShader};

/// The full text of one stage of SOURCE (its fragment stage when FRAGMENT) under VERSION.
inline std::string ShaderText(const char* version, const ShaderSource& source, bool fragment) {
  std::string text = std::string(version) + "\n";
  for (const char* part : source.prelude) text += part;
  return text + (fragment ? source.fragment : source.vertex);
}

}  // namespace engine::gl
