// What each quality level draws: reach, resolution, terrain detail, shadows, smoothing, lighting.
#pragma once

#include <array>

namespace engine {

enum class ShadowKind {
  None,
  Blob,  ///< a soft disc on the ground under each moving body
  Map    ///< the first sun's shadow map around the view
};

/// Levels 1, 2 and 3 are the settings' Low, Medium and High presets; level 0, never offered,
/// draws as Low. Medium draws at full size: on a software rasteriser the stretch onto the window
/// costs more than the smaller world saves.
struct RenderPreset {
  float drawDistance;     ///< metres a view reaches
  float resolutionScale;  ///< share of the window's pixels the world is drawn at; the UI is always sharp
  /// distances (in chunk sizes) at which the terrain's detail halves, then halves again, and again
  std::array<float, 3> lodSteps;
  ShadowKind shadows;
  /// smooths edges with a full-screen pass over the finished world (multisampling costs a
  /// software rasteriser several times the frame, this a few milliseconds)
  bool fxaa;
  bool perPixel;  ///< lights each pixel (shadow maps need it) rather than each vertex
};

/// The preset of QualitySettings' LEVEL, clamped into the levels there are.
const RenderPreset& PresetFor(int level);

}  // namespace engine
