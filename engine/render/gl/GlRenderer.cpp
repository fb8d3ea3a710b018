// Scene drawing: each camera's view of the registered renderers through the passes, in order:
// shadow map, lit opaque world, blob shadows, sky, blended renderers, particles; then the post
// pass onto the window and the UI on top.
#include "engine/render/gl/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPreset.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewLights.h"
#include "engine/render/gl/BlobPass.h"
#include "engine/render/gl/FrameScene.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/LitPass.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/PostPass.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/UiPainter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gl {
namespace {

/// Sets the viewport and scissor to CAMERA's share of a TARGET-pixel surface; its view this frame.
View ViewOf(const Camera& camera, glm::ivec2 target, float drawDistance) {
  const int vx = static_cast<int>(camera.viewport.x * static_cast<float>(target.x));
  const int vy = static_cast<int>(camera.viewport.y * static_cast<float>(target.y));
  const int vw = std::max(1, static_cast<int>(camera.viewport.width * static_cast<float>(target.x)));
  const int vh = std::max(1, static_cast<int>(camera.viewport.height * static_cast<float>(target.y)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  const glm::mat4 proj =
      glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), static_cast<float>(vw) / static_cast<float>(vh),
                            camera.nearClip, std::max(drawDistance, camera.nearClip + 1.0f));
  const glm::mat4 viewProj = proj * camera.ViewMatrix();
  return {camera, viewProj, camera.GetTransform().Position(), drawDistance, Frustum(viewProj)};
}

void ClearView(const Camera& camera, bool skyBehind, const SkyLook& look) {
  if (camera.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Under the sky's floor only cracks between the ground's detail levels can show: the
  // horizon's colour hides them.
  const glm::vec3 colour = skyBehind ? look.horizon : glm::vec3(camera.backgroundColour);
  glClearColor(colour.r, colour.g, colour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/// Fog as the scene sets it, else a haze that reaches the horizon's colour at the draw distance;
/// and the ambient light, at least a share of the horizon's colour when there is a sky.
ViewShading ShadingOf(const RenderSettings* settings, const SkyLook& look, float drawDistance) {
  ViewShading s;
  s.ambient = settings ? settings->ambientColour : glm::vec3(0.2f);
  if (settings && !settings->skyboxMaterial.empty()) s.ambient = glm::max(s.ambient, look.horizon * 0.35f);
  s.fogColour = look.horizon;
  s.fog = {1.0f, 0.0f, drawDistance * 0.35f, drawDistance};
  if (settings && settings->fog.enabled) {
    const Fog& fog = settings->fog;
    const float mode = fog.mode == FogMode::Linear ? 1.0f : 0.0f;
    const float density = fog.mode == FogMode::Exponential ? fog.density * 0.7f : fog.density;
    s.fogColour = fog.colour;
    s.fog = {mode, density, fog.startDistance, fog.endDistance};
  }
  return s;
}

}  // namespace

GlRenderer::GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::filesystem::path& font, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(font, error)) return nullptr;
  return r;
}

bool GlRenderer::Init(const std::filesystem::path& font, std::string& error) {
#if !defined(__EMSCRIPTEN__)
  // WebGL's entry points are the browser's own: there is nothing for GLEW to load.
  glewExperimental = GL_TRUE;
  GLenum glewError = glewInit();
  // GLEW asks GLX for its entry points and fails under EGL (the offscreen driver); GL 3.3 is
  // still there when the version string says so, and the core entry points resolve.
  if (glewError != GLEW_OK && glewError != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("OpenGL entry points cannot be loaded: ") +
            reinterpret_cast<const char*>(glewGetErrorString(glewError));
    return false;
  }
  if (!glCreateShader) {
    error = "OpenGL 3.3 entry points are missing";
    return false;
  }
#endif
  meshes_ = std::make_unique<GpuMeshCache>();
  lit_ = LitPass::Create(1.0f / static_cast<float>(ShadowPass::kMapSize), error);
  if (lit_) shadow_ = ShadowPass::Create(error);
  if (shadow_) blobs_ = BlobPass::Create(error);
  if (blobs_) sky_ = SkyPass::Create(error);
  if (sky_) post_ = PostPass::Create(error);
  if (post_) particles_ = ParticlePass::Create(error);
  if (particles_) ui_ = UiPainter::Create(font, error);
  return ui_ != nullptr;
}

GlRenderer::~GlRenderer() {
  for (StaticBatch& batch : batches_) Release(batch);
}

void GlRenderer::RebuildBatches() {
  for (StaticBatch& batch : batches_) Release(batch);
  batches_.clear();
  for (const BatchMesh& batch : batcher_.BuildBatches()) batches_.push_back(Upload(batch));
}

void GlRenderer::DrawFrame(Engine& engine) {
  stats_ = {};
  const auto* quality = engine.GetService<QualitySettings>();
  qualityLevel_ = quality ? quality->QualityLevel() : 1;
  const RenderPreset& preset = PresetFor(qualityLevel_);
  lit_->UseProgram(preset.perPixel);
  const Time& time = engine.GetTime();
  poses_.BeginFrame(time.FixedStepCount(), time.FrameCount(),
                    static_cast<float>(std::clamp(time.FixedStepProgress(), 0.0, 1.0)));
  fences_.BeforeFrame();
  if (batcher_.Sort(RenderRegistryOf(engine).renderers.Items(), time.FrameCount())) RebuildBatches();
  const glm::ivec2 window(width_, height_);
  const glm::ivec2 world = post_->Begin(preset, window);
  glViewport(0, 0, world.x, world.y);
  glDisable(GL_SCISSOR_TEST);
  // A scene of UI only (no camera) stands on a camera's default background, not on black.
  const glm::vec4 backdrop = Camera().backgroundColour;
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FrameScene scene{batcher_, batches_, poses_, *meshes_, stats_};
  for (Camera* camera : RenderingCameras(engine)) DrawCamera(engine, scene, *camera, world);
  post_->End(window, stats_);
  ui_->Draw(engine, width_, height_, stats_);
  fences_.AfterFrame();
}

void GlRenderer::DrawCamera(Engine& engine, FrameScene& scene, const Camera& camera, glm::ivec2 target) {
  const auto* settings = engine.GetService<RenderSettings>();
  const RenderPreset& preset = PresetFor(qualityLevel_);
  const float drawDistance = std::min(camera.farClip, preset.drawDistance);
  // The first sun drives the sky's glow and the shadows; lights are gathered once per view.
  const ViewLights lights = GatherLights(RenderRegistryOf(engine).lights.Items());
  const bool mapped = preset.shadows == ShadowKind::Map && !lights.sunDir.empty();
  if (mapped) shadow_->Draw(scene, camera, lights.sunDir[0]);

  const View view = ViewOf(camera, target, drawDistance);
  const bool skyBehind = camera.clear == CameraClear::Skybox && settings && !settings->skyboxMaterial.empty();
  const glm::vec3 background(camera.backgroundColour);
  const SkyLook look = skyBehind ? settings->Sky() : SkyLook{background, background, background};
  ClearView(camera, skyBehind, look);

  ViewShading shading = ShadingOf(settings, look, drawDistance);
  shading.lightViewProj = shadow_->LightViewProj();
  shading.shadowed = mapped;
  lit_->BeginView(view, lights, shading);
  const std::vector<const MeshRenderer*> blended = lit_->DrawOpaque(scene, view, preset.lodSteps);
  if (preset.shadows == ShadowKind::Blob) blobs_->Draw(scene, view.viewProj);
  if (skyBehind) sky_->Draw(scene, view, look, lights.sunDir.empty() ? glm::vec3(0, -1, 0) : lights.sunDir[0]);
  lit_->DrawBlended(scene, view, blended);
  const ParticleView particleView{view.viewProj,     camera.ViewMatrix(), view.eye,
                                  shading.fogColour, shading.fog,         drawDistance};
  particles_->Draw(engine, particleView, stats_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.x, target.y);
}

std::string GlRenderer::Describe() const {
  return std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
         reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void GlRenderer::SetOverlay(std::vector<std::string> lines) { ui_->SetOverlay(std::move(lines)); }

void GlRenderer::SetUiLayer(std::function<void(ImDrawList&, ImFont&, glm::vec2)> layer) {
  ui_->SetLayer(std::move(layer));
}

bool GlRenderer::WritePng(const std::string& path, std::string& error) const {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_ * height_ * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    error = "cannot write screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace engine::gl
