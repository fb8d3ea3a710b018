// What draws a frame: the window host's OpenGL renderer, or nothing at all when headless.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

/// Counts of the last frame drawn, for the debug overlay and the benchmark.
struct RenderStats {
  std::uint32_t drawCalls = 0;
  std::uint64_t triangles = 0;
};

/// Draws what ENGINE's RenderRegistry holds, with its RenderSettings, QualitySettings and Screen.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Step 7 of the frame (the render hook): draws one frame, moving bodies shown between their
  /// stepped poses by the engine's Time::FixedStepProgress.
  virtual void DrawFrame(Engine& engine) = 0;
  virtual RenderStats LastFrameStats() const = 0;
};

/// Headless runs: draws nothing, costs nothing, so a run is as fast and as deterministic as
/// one with no renderer at all.
class NullRenderBackend final : public RenderBackend {
 public:
  void DrawFrame(Engine&) override {}
  RenderStats LastFrameStats() const override { return {}; }
};

}  // namespace engine
