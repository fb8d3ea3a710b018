// The OpenGL 3.3 renderer: the scene's cameras, meshes, terrain and lights, then the UI on top.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
struct HeightGrid;
struct Mesh;
struct MeshData;
}  // namespace engine

namespace engine::gl {

class ParticlePass;
class UiPainter;

/// One vertex array with its index count.
struct GpuMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ebo = 0;
  int indexCount = 0;
};

/// Static props merged by place and surface into one buffer each, drawn with a single call.
struct StaticBatch {
  /// the props with all their facets, then with fewer for afar (see kPropFacets)
  std::array<GpuMesh, 3> detail;
  glm::vec3 min{0.0f};  ///< metres, world space
  glm::vec3 max{0.0f};
  int surface = 0;  ///< the lit shader's surface variation its members share
};

/// Uniform places of the lit program, looked up once.
struct LitUniforms {
  int model = -1, viewProj = -1, normalMatrix = -1, colour = -1, emissive = -1, surface = -1, cameraPos = -1,
      ambient = -1, sunCount = -1, sunDir = -1, sunColour = -1, lampCount = -1, lampPosRange = -1, lampSpot = -1,
      lampColour = -1, fogColour = -1, fog = -1, shadowed = -1, lightViewProj = -1, shadowMap = -1, shadowTexel = -1;
};

/// An off-window target: a colour texture the smoothing pass can read, and a depth buffer.
struct RenderTarget {
  unsigned fbo = 0;
  unsigned colour = 0;  ///< texture
  unsigned depth = 0;   ///< renderbuffer
  glm::ivec2 size{0, 0};
};

/// A terrain split into square chunks, each with its bounds and one index range per detail level.
struct TerrainChunks {
  /// kept so the cache key (the grid's address) cannot be reused by another grid
  std::shared_ptr<const HeightGrid> grid;
  GpuMesh mesh;
  struct Chunk {
    glm::vec3 min{0.0f};  ///< metres, object space
    glm::vec3 max{0.0f};
    /// per detail level (finest first): first index and count in mesh's index buffer
    std::vector<std::pair<int, int>> levels;
  };
  std::vector<Chunk> chunks;
  glm::vec3 min{0.0f};  ///< metres, object space: all the chunks
  glm::vec3 max{0.0f};
};

/// Made after the window's context is current; every call runs on the thread that owns it.
class GlRenderer final : public RenderBackend {
 public:
  /// Loads the GL entry points, compiles the shaders and opens the UI font. Returns null and
  /// sets ERROR to one line when any of it fails (no GL 3.3, a shader that does not compile,
  /// the DejaVu font missing).
  static std::unique_ptr<GlRenderer> Create(std::string& error);
  ~GlRenderer() override;

  /// Step 7: the scene at the drawable size, then the UI.
  void DrawFrame(Engine& engine, float alpha) override;
  RenderStats LastFrameStats() const override { return stats_; }

  /// pixels of the window's drawable surface, set by the host before each frame
  void SetDrawableSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  /// Reads back the frame just drawn and writes it as a PNG; false and ERROR on failure.
  bool WritePng(const std::string& path, std::string& error) const;
  /// "OpenGL <version> on <renderer>", for the log.
  std::string Describe() const;
  /// Lines the debug overlay shows in the top-left corner; empty shows none.
  void SetOverlay(std::vector<std::string> lines);
  /// What the UI painter paints over every canvas (see UiPainter::SetLayer).
  void SetUiLayer(std::function<void(ImDrawList& list, ImFont& font, glm::vec2 screen)> layer);

 private:
  GlRenderer() = default;
  bool Init(std::string& error);
  void DrawCamera(Engine& engine, const Camera& camera);
  void DrawRenderer(const MeshRenderer& renderer, const glm::vec3& cameraPos, float drawDistance,
                    const struct Frustum& frustum);
  void DrawTerrain(const MeshRenderer& renderer, const glm::mat4& world, const glm::vec3& cameraPos, float drawDistance,
                   const struct Frustum& frustum);
  /// Once a frame, before the cameras: sorts the registered renderers into those merged in
  /// static batches (rebuilt when that set changes) and those drawn one by one.
  void PrepareRenderers(Engine& engine);
  void RebuildBatches(const std::vector<const MeshRenderer*>& members);
  /// The High preset: the casters near the camera, drawn from the first sun into the shadow map.
  void DrawShadowMap(const Camera& camera, const glm::vec3& sunDir);
  /// The Medium preset: a soft disc on the ground under each moving body drawn this frame.
  void DrawBlobs(const glm::mat4& viewProj);
  /// metres: the ground's height under world X, Z, from the terrains drawn this frame
  std::optional<float> GroundAt(float x, float z) const;
  /// Checkpoints as rings, the finish as an arch, in place of their trigger boxes.
  void DrawGate(const MeshRenderer& renderer, const glm::mat4& world, const glm::vec3& cameraPos, float drawDistance,
                const struct Frustum& frustum);
  void DrawShape(int shape, const glm::mat4& model);
  /// Draws one uploaded mesh with the lit program bound, at MODEL.
  void DrawMesh(const GpuMesh& mesh, const glm::mat4& model);
  const GpuMesh& Primitive(int kind);
  /// Makes TARGET WIDTH x HEIGHT if it is not already.
  static void Fit(RenderTarget& target, int width, int height);
  const TerrainChunks& Terrain(const std::shared_ptr<const HeightGrid>& grid, float sizeX, float sizeZ);
  /// A code-built mesh, uploaded on first use and kept for as long as the renderer lives.
  const GpuMesh& Built(const std::shared_ptr<const MeshData>& data);

  /// A moving body's last two stepped poses.
  struct BodyPoses {
    glm::vec3 previousPosition{0.0f}, position{0.0f};
    glm::quat previousRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    std::uint64_t step = 0;   ///< Time::FixedStepCount when `position` was taken
    std::uint64_t frame = 0;  ///< last frame it was drawn in, to forget bodies gone
    /// the drawn pose this frame, and the extent of its renderers in its own frame (metres)
    glm::mat4 drawn{1.0f};
    glm::vec3 localMin{0.0f}, localMax{0.0f};
    std::uint64_t extentFrame = 0;  ///< frame the extent was gathered in
  };
  /// Where a renderer is drawn this frame: its world matrix, with its body's motion since the
  /// last physics step replaced by the body's pose between its last two steps.
  /// DRAWNBODY, when given, is set to the moving body it rides on (left alone when none).
  glm::mat4 DrawnMatrix(const MeshRenderer& renderer, BodyPoses** drawnBody = nullptr);

  /// What a renderer looked like when last seen, to tell a settled prop from a moving one.
  struct Tracked {
    std::uint64_t signature = 0;
    std::uint64_t stableSince = 0;  ///< frame of the last change
    std::uint64_t seen = 0;         ///< last frame it was registered
    bool batchable = false;
  };
  std::unordered_map<const MeshRenderer*, Tracked> tracked_;
  std::vector<StaticBatch> batches_;
  std::uint64_t batchKey_ = 0;
  /// this frame's renderers drawn one by one, and its terrains
  std::vector<const MeshRenderer*> loose_;
  std::vector<const MeshRenderer*> terrainRenderers_;
  std::unordered_map<const GameObject*, BodyPoses> bodies_;
  /// this frame's Time values
  std::uint64_t fixedStep_ = 0;
  std::uint64_t frame_ = 0;
  float stepAlpha_ = 1.0f;

  /// lit per vertex, lit per pixel; and the one this frame's preset uses
  unsigned litPrograms_[2] = {0, 0};
  LitUniforms litUniforms_[2];
  unsigned litProgram_ = 0;
  LitUniforms lit_;
  unsigned skyProgram_ = 0;
  unsigned depthProgram_ = 0;
  unsigned blobProgram_ = 0;
  unsigned emptyVao_ = 0;
  unsigned fxaaProgram_ = 0;
  GpuMesh blobGrid_;
  GpuMesh skyDome_;
  /// the end of each frame still being drawn, oldest first (GLsync handles)
  std::array<void*, 2> inFlight_{nullptr, nullptr};
  /// the world as drawn below full resolution or before smoothing
  RenderTarget scene_;
  unsigned shadowFbo_ = 0;
  unsigned shadowTexture_ = 0;
  /// the sun's view of the shadow map drawn this frame
  glm::mat4 lightViewProj_{1.0f};
  bool shadowReady_ = false;
  std::unordered_map<int, GpuMesh> primitives_;
  std::unordered_map<const HeightGrid*, TerrainChunks> terrains_;
  /// the data is kept so the cache key (its address) cannot be reused by another mesh
  std::unordered_map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, GpuMesh>> built_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<ParticlePass> particles_;
  RenderStats stats_;
  /// QualitySettings' level for the frame being drawn
  int qualityLevel_ = 1;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine::gl
