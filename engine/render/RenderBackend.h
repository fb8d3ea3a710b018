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
  /// Step 7 of the frame (the render hook): draws one frame at ALPHA (0..1) of the way from
  /// the last physics step to the next, so moving bodies are shown between their stepped poses.
  virtual void DrawFrame(Engine& engine, float alpha) = 0;
  virtual RenderStats LastFrameStats() const = 0;
};

/// Headless runs: draws nothing, costs nothing, so a run is as fast and as deterministic as
/// one with no renderer at all.
class NullRenderBackend final : public RenderBackend {
 public:
  void DrawFrame(Engine&, float) override {}
  RenderStats LastFrameStats() const override { return {}; }
};

}  // namespace engine
