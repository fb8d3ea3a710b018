// The OpenGL 3.3 renderer: orders the passes of a frame (shadow, lit world, sky, particles, post, UI).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/PoseInterpolator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/gl/FrameFences.h"
#include "engine/render/gl/StaticBatch.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Camera;
}

namespace engine::gl {

class BlobPass;
class GpuMeshCache;
class LitPass;
class ParticlePass;
class PostPass;
class ShadowPass;
class SkyPass;
class UiPainter;
struct FrameScene;

/// Made after the window's context is current; every call runs on the thread that owns it.
class GlRenderer final : public RenderBackend {
 public:
  /// the UI's TrueType face, relative to the assets folder (engine/core/Assets.h)
  static constexpr const char* kUiFont = "fonts/DejaVuSans-Bold.ttf";

  /// Loads the GL entry points, compiles the shaders and opens the UI's FONT. Returns null and
  /// sets ERROR to one line when any of it fails (no GL 3.3, a shader that does not compile, the
  /// font missing).
  static std::unique_ptr<GlRenderer> Create(const std::filesystem::path& font, std::string& error);
  ~GlRenderer() override;

  /// Step 7: the scene at the drawable size, then the UI.
  void DrawFrame(Engine& engine) override;
  RenderStats LastFrameStats() const override { return stats_; }

  /// pixels of the window's drawable surface, set by the host before each frame
  void SetDrawableSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  /// Set by a host that paces frames itself (see FrameFences::SetHostPaced); off by default.
  void SetHostPaced(bool paced) { fences_.SetHostPaced(paced); }
  /// Reads back the frame just drawn and writes it as a PNG; false and ERROR on failure.
  bool WritePng(const std::string& path, std::string& error) const;
  /// "OpenGL <version> on <renderer>", for the log.
  std::string Describe() const;
  /// Lines the debug overlay shows in the top-left corner; empty shows none.
  void SetOverlay(std::vector<std::string> lines);
  /// What the UI painter paints over every canvas (see UiPainter::SetLayer).
  void SetUiLayer(std::function<void(ImDrawList& list, ImFont& font, glm::vec2 screen)> layer);

 private:
  GlRenderer();
  bool Init(const std::filesystem::path& font, std::string& error);
  void RebuildBatches();
  void DrawCamera(Engine& engine, FrameScene& scene, const Camera& camera, glm::ivec2 target);

  StaticBatcher batcher_;
  std::vector<StaticBatch> batches_;
  PoseInterpolator poses_;
  FrameFences fences_;
  std::unique_ptr<GpuMeshCache> meshes_;
  std::unique_ptr<LitPass> lit_;
  std::unique_ptr<ShadowPass> shadow_;
  std::unique_ptr<BlobPass> blobs_;
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<PostPass> post_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<UiPainter> ui_;
  RenderStats stats_;
  /// QualitySettings' level for the frame being drawn
  int qualityLevel_ = 1;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine::gl
